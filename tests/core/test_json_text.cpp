// Numbers and strings of the JSON the program writes, against the C
// library's printf and hand-worked texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "core/json_text.h"

namespace {

// What printf's "%.9f" writes, less the trailing zeros ("-0" is "0").
std::string printf_number(double x) {
    char text[400];
    std::snprintf(text, sizeof text, "%.9f", x);
    std::string s = text;
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

TEST(JsonText, NumbersAreNineDecimalsOfTheExactValue) {
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {-122.3333, "-122.3333"},
        {2451545.0, "2451545"},
        {0.0009765625, "0.000976562"},   // 2^-10: a tie, to the even digit
        {0.0029296875, "0.002929688"},   // 3 * 2^-10: a tie, up to the even digit
        {-4e-10, "0"},                   // rounds to nothing
        {-6e-10, "-0.000000001"},
        {1e15, "1000000000000000"},
        {123456789.123456789, "123456789.123456791"},
        {NAN, "null"},
        {INFINITY, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(json_number(c.x), c.text) << c.x;
}

TEST(JsonText, NumbersAreWhatPrintfWrites) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> degrees(-400.0, 400.0);
    for (int i = 0; i < 200000; i++) {
        const double scaled = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 140) - 120);
        for (const double x : {scaled, -scaled, degrees(random), std::round(degrees(random) * 1e10) / 1e10})
            ASSERT_EQ(json_number(x), printf_number(x)) << x;
    }
    for (int k = -1074; k < 1024; k++) ASSERT_EQ(json_number(std::ldexp(1.0, k)), printf_number(std::ldexp(1.0, k))) << k;
}

TEST(JsonText, StringsAreEscapedAndKeptValid) {
    EXPECT_EQ(json_quoted("Sun"), "\"Sun\"");
    EXPECT_EQ(json_quoted("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(json_quoted("tab\there"), "\"tab\\u0009here\"");
    EXPECT_EQ(json_quoted("Z\xc3\xbcrich"), "\"Z\xc3\xbcrich\"");
    EXPECT_EQ(json_quoted("bad\xff"), "\"bad\xef\xbf\xbd\"");
    JsonMembers m;
    m.add("a", "1");
    m.add("b", json_quoted("x"));
    EXPECT_EQ(m.text(), "{\"a\": 1, \"b\": \"x\"}");
    EXPECT_EQ(JsonMembers{}.text(), "{}");
}

}  // namespace
