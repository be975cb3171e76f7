/*
 * Takes text through parse_json into a JsonValue and back through json_text, and compares the
 * compact result. Refused input must also leave an error message. Another test starts from a
 * hand-built value holding broken UTF-8, and the last looks up members by name.
 */
#include <gtest/gtest.h>

#include "core/json_reader.h"

TEST(JsonReader, ReadsValuesAndWritesThemBack) {
    // Text in, and the compact text json_text gives back.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"({"id": 17, "a": [1, -2.5e3, true, false, null], "s": "x\"y\\"})",
         R"({"id":17,"a":[1,-2.5e3,true,false,null],"s":"x\"y\\"})"},
        {R"("\u00e9\ud83d\ude00\n")", "\"\xc3\xa9\xf0\x9f\x98\x80\\u000a\""},
        {"  [ ]  ", "[]"},
        {"{}", "{}"},
        {"0", "0"},
    };
    for (const auto& c : cases) {
        JsonValue v;
        std::string error;
        ASSERT_TRUE(parse_json(c.in, &v, &error)) << c.in << ": " << error;
        EXPECT_EQ(json_text(v), c.out) << c.in;
    }
}

TEST(JsonReader, RefusesWhatIsNotJson) {
    const char* const bad[] = {
        "",          "{",           "{\"a\" 1}",   "{\"a\": 1,}", "[1,]",       "01",
        "1.",        "-",           "tru",         "\"abc",       "\"\\x\"",    "\"\\ud800\"",
        "{\"a\": 1, \"a\": 2}",     "1 2",         "\"\x01\"",   "\"\xff\"",   "{a: 1}",
    };
    for (const char* text : bad) {
        JsonValue v;
        std::string error;
        EXPECT_FALSE(parse_json(text, &v, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Deep nesting is refused rather than followed.
    JsonValue v;
    std::string error;
    EXPECT_FALSE(parse_json(std::string(100000, '['), &v, &error));
}

TEST(JsonReader, WritesTextThatIsNotUtf8AsReplacementCharacters) {
    JsonValue v;
    v.kind = JsonValue::STRING;
    // The literal is split because the hex escape would otherwise take the e as another digit.
    // Neither \xff nor \xd0 before an e is valid UTF-8, so each becomes one U+FFFD.
    v.text = "a\xff\xd0" "e\xc3\xa9";
    EXPECT_EQ(json_text(v), "\"a\xef\xbf\xbd\xef\xbf\xbd" "e\xc3\xa9\"");
    JsonValue back;
    std::string error;
    EXPECT_TRUE(parse_json(json_text(v), &back, &error)) << error;
}

TEST(JsonReader, FindsMembersByName) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(parse_json(R"({"x": "1", "y": {"z": 2}})", &v, &error));
    ASSERT_NE(v.member("y"), nullptr);
    EXPECT_EQ(v.member("y")->member("z")->number, 2.0);
    EXPECT_EQ(v.member("x")->text, "1");
    EXPECT_EQ(v.member("w"), nullptr);
}
