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

// Moments worked out by hand from two anchors: Julian day 0 is noon of 24
// November 4714 BC (year -4713) in the proleptic Gregorian calendar, and
// day 2451544.5 is 2000-01-01 at midnight UT; 8,000 years later are twenty
// 400-year cycles of 146,097 days.
TEST(JsonText, IsoTimesPadTheirFieldsAndSignYearsOutsideFourDigits) {
    const struct {
        double jd;
        long offset;
        bool utc_z;
        const char* text;
    } cases[] = {
        {2451544.5, 0, true, "2000-01-01T00:00:00Z"},
        {2451544.5, 0, false, "2000-01-01T00:00:00+00:00"},
        {2451544.5, -1, true, "1999-12-31T23:59:59-00:00:01"},
        {2451544.5, 19800, true, "2000-01-01T05:30:00+05:30"},
        {2451544.5, -34200, false, "1999-12-31T14:30:00-09:30"},
        {2451544.5, 20730, true, "2000-01-01T05:45:30+05:45:30"},
        {0.0, 0, true, "-4713-11-24T12:00:00Z"},
        {2451544.5 + 20 * 146097.0, 0, true, "+10000-01-01T00:00:00Z"},
        {2451544.5 + 20 * 146097.0 - 1.0 / 86400.0, 0, true, "9999-12-31T23:59:59Z"},
        {1721059.5, 0, true, "0000-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(iso8601_time(c.jd, c.offset, c.utc_z), c.text) << c.jd << " " << c.offset;
    EXPECT_EQ(iso8601_offset(-30), "-00:00:30");
    EXPECT_EQ(iso8601_offset(14 * 3600), "+14:00");
}
