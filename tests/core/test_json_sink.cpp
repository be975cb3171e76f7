// The JSON receivers: the text's layout written by hand, a recording played
// back, and the values a reader gets from the text against the C library's
// strtod and strtoll reading the same text.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/json_reader.h"
#include "core/json_sink.h"
#include "core/json_text.h"

namespace {

// A little of everything: members on lines, objects on one line, lists of
// them, empty ones, an object on lines inside a list, JSON given as text.
void write_sample(JsonSink& s) {
    s.begin_object(true);
    s.put_text("name", "Sun \"A\"");
    s.put_integer("n", -3);
    s.key("one_line");
    s.begin_object();
    s.put_number("x", 1.5);
    s.put_boolean("b", false);
    s.put_null("z");
    s.key("pair");
    s.begin_list();
    s.integer(1);
    s.text("a");
    s.end_list();
    s.end_object();
    s.key("empty_list");
    s.begin_list();
    s.end_list();
    s.key("empty_object");
    s.begin_object();
    s.end_object();
    s.key("list");
    s.begin_list();
    s.begin_object();
    s.put_number("y", 2.0);
    s.end_object();
    s.begin_object(true);
    s.put_text("role", "first");
    s.key("inner");
    s.begin_list();
    s.number(NAN);
    s.end_list();
    s.end_object();
    s.json("{\"raw\":[1,2]}");
    s.end_list();
    s.put_boolean("last", true);
    s.end_object();
}

const char* const SAMPLE_TEXT =
    "{\n"
    "  \"name\": \"Sun \\\"A\\\"\",\n"
    "  \"n\": -3,\n"
    "  \"one_line\": {\"x\": 1.5, \"b\": false, \"z\": null, \"pair\": [1, \"a\"]},\n"
    "  \"empty_list\": [],\n"
    "  \"empty_object\": {},\n"
    "  \"list\": [\n"
    "    {\"y\": 2},\n"
    "    {\n"
    "      \"role\": \"first\",\n"
    "      \"inner\": [\n"
    "        null\n"
    "      ]\n"
    "    },\n"
    "    {\"raw\":[1,2]}\n"
    "  ],\n"
    "  \"last\": true\n"
    "}";

TEST(JsonSink, TextIsLaidOutOnLinesAndARecordingPlaysTheSameParts) {
    JsonTextSink direct;
    write_sample(direct);
    EXPECT_EQ(direct.out, SAMPLE_TEXT);

    JsonRecording recording;
    write_sample(recording);
    JsonTextSink played;
    recording.play(played);
    EXPECT_EQ(played.out, SAMPLE_TEXT);
    // Played twice, and after clear() nothing.
    JsonTextSink again;
    recording.play(again);
    EXPECT_EQ(again.out, SAMPLE_TEXT);
    recording.clear();
    EXPECT_TRUE(recording.empty());

    // Played back, each object comes with its count of members: those of
    // the sample's objects in the order they open.
    struct Sizes : JsonTextSink {
        std::vector<size_t> sizes;
        void begin_sized_object(bool on_lines, size_t members) override {
            sizes.push_back(members);
            begin_object(on_lines);
        }
    } sizes;
    write_sample(recording);
    recording.play(sizes);
    EXPECT_EQ(sizes.out, SAMPLE_TEXT);
    EXPECT_EQ(sizes.sizes, (std::vector<size_t>{7, 4, 0, 1, 2}));

    // Our reader takes the text back (it is JSON).
    JsonValue v;
    std::string error;
    ASSERT_TRUE(parse_json(direct.out, &v, &error)) << error;
    ASSERT_EQ(v.members.size(), 7u);
    EXPECT_EQ(v.member("list")->items.size(), 3u);
}

// What strtod and strtoll make of the text json_number writes.
void expect_read_as_text(double x) {
    const std::string text = json_number(x);
    const JsonNumberRead r = json_number_read(x);
    if (text == "null") {
        ASSERT_EQ(r.kind, JsonNumberRead::NOTHING) << x;
    } else if (text.find('.') == std::string::npos) {
        errno = 0;
        const long long whole = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == ERANGE) {
            ASSERT_EQ(r.kind, JsonNumberRead::BIG_WHOLE) << text;
        } else {
            ASSERT_EQ(r.kind, JsonNumberRead::WHOLE) << text;
            ASSERT_EQ(r.whole, whole) << text;
        }
    } else {
        ASSERT_EQ(r.kind, JsonNumberRead::FRACTION) << text;
        const double read = std::strtod(text.c_str(), nullptr);
        // Bit for bit, the sign of a zero included.
        ASSERT_EQ(std::memcmp(&read, &r.fraction, sizeof read), 0) << text << " " << r.fraction;
    }
}

TEST(JsonSink, NumbersReadBackAsAReaderOfTheTextReadsThem) {
    const double table[] = {0.0, -0.0, 1.5, -122.3333, 2451545.0, 2451545.25, 0.0009765625, -4e-10, -6e-10, 1e-9,
                            359.999999999, 360.0, 9007199.254740991, 9007199.254740992, 9007199.254740993,
                            -9007199.2547409935, 1e15, 1e15 + 0.5, 4503599627370495.5, 9.2e18, 9.3e18, -9.3e18,
                            1e20, 1e300, -1.7976931348623157e308, NAN, INFINITY, -INFINITY, 5e-324};
    for (const double x : table) expect_read_as_text(x);
    std::mt19937_64 random(2929);
    std::uniform_real_distribution<double> degrees(-400.0, 400.0), days(2e6, 3e6), large(9e6, 1e13);
    for (int i = 0; i < 100000; i++) {
        const double scaled = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 160) - 120);
        for (const double x : {scaled, -scaled, degrees(random), days(random), large(random),
                               std::round(degrees(random) * 1e9) / 1e9, std::round(days(random) * 1e9) / 1e9})
            expect_read_as_text(x);
    }
}

TEST(JsonSink, StringsReadBackAsTheReaderOfTheQuotedTextGetsThem) {
    const char* const table[] = {
        "",           "Sun",          "a\"b\\c",       "tab\there\x01\x7f", "Z\xc3\xbcrich",
        "bad\xff",    "\xe2\x82",     "cut\xf0\x9f\x98", "\xed\xa0\x80 surrogate", "\xc0\xaf overlong",
        "\xf0\x9f\x98\x80 four", "\xef\xbf\xbd real", "\xb0 degree byte", "\xf8 program byte", "mixed \xc3\xa9\xff\xc3"};
    for (const char* s : table) {
        std::string scratch;
        const std::string read(json_quoted_read(s, &scratch));
        JsonValue v;
        std::string error;
        ASSERT_TRUE(parse_json(json_quoted(s), &v, &error)) << error;
        EXPECT_EQ(read, v.text) << s;
    }
    std::string scratch;
    EXPECT_EQ(std::string(json_quoted_read("bad\xff!", &scratch)), "bad\xef\xbf\xbd!");
    EXPECT_EQ(std::string(json_quoted_read("\xc3\xa9", &scratch)), "\xc3\xa9");
}

}  // namespace
