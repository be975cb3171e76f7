/*
 * Checks how text becomes the integers and reals of a chart, and which dates, times, offsets and
 * places count as valid. Two tables pair each text with a kind, because the same text can give
 * different numbers under different kinds. Times, zones and coordinates pack sixtieths into the
 * two digits after the point, so 11:30 pm is 23.30, and the validity tests reject 60 or more
 * there. The fixture resets the program before each test, since the last one writes to the global
 * settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/reset.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "switches/chart_values.h"
#include "switches/value_readers.h"

namespace {

class ValueReaders : public ::testing::Test {
   protected:
    void SetUp() override { reset_all(); }
};

// Unreadable text gives 0, the same result as a real zero, and a number too large for an int stops
// at 2147483647. Years count 1 BC as year 0, so 44BC becomes 1 - 44 = -43.
TEST_F(ValueReaders, IntegersByNameOrNumber) {
    struct Case {
        const char* text;
        int kind;
        int want;
    } cases[] = {
        {"12", VALUE_PLAIN, 12},
        {"  7  ", VALUE_PLAIN, 7},
        {"-5", VALUE_PLAIN, -5},
        {"15th", VALUE_PLAIN, 15},
        {"abc", VALUE_PLAIN, 0},
        {"", VALUE_PLAIN, 0},
        {"99999999999999", VALUE_PLAIN, 2147483647},
        {"Jan", VALUE_MONTH, 1},
        {"december", VALUE_MONTH, 12},
        {"SEPT", VALUE_MONTH, 9},
        {"Sun", VALUE_PLAIN, 0},  // names only for the kinds that have them
        {"sun", VALUE_OBJECT, 1},
        {"SUN", VALUE_OBJECT, 1},
        {"Moon", VALUE_OBJECT, 2},
        {"Mars", VALUE_OBJECT, 5},
        {"Mercury", VALUE_OBJECT, 3},
        {"Asc", VALUE_OBJECT, 21},
        {"mid", VALUE_OBJECT, 30},
        {"2nd", VALUE_OBJECT, 22},
        {"11th", VALUE_OBJECT, 31},
        {"Lil", VALUE_OBJECT, 17},
        {"s.n", VALUE_OBJECT, 17},
        {"Achernar", VALUE_OBJECT, 42},
        {"110", VALUE_OBJECT, 110},
        {"Me", VALUE_OBJECT, 0},  // two letters are never a name
        {"con", VALUE_ASPECT, 1},
        {"SSX", VALUE_ASPECT, 7},
        {"bqn", VALUE_ASPECT, 11},
        {"QNv", VALUE_ASPECT, 18},
        {"Koch", VALUE_HOUSE_SYSTEM, 1},
        {"Placidus", VALUE_HOUSE_SYSTEM, 0},  // system 0 is not found by name
        {"equal", VALUE_HOUSE_SYSTEM, 2},     // "Equal" comes before "Equal (MC)"
        {"Null", VALUE_HOUSE_SYSTEM, 14},
        {"Leo", VALUE_HOUSE_SYSTEM, 5},  // falls through to signs
        {"Red", VALUE_HOUSE_SYSTEM, 9},  // and colours
        {"Pisces", VALUE_SIGN, 12},
        {"ari", VALUE_SIGN, 1},
        {"Blue", VALUE_SIGN, 12},
        {"dkgreen", VALUE_COLOUR, 2},
        {"LTGRAY", VALUE_COLOUR, 7},
        {"Black", VALUE_COLOUR, 0},
        {"44BC", VALUE_YEAR, -43},
        {"44 B.C.", VALUE_YEAR, -43},
        {"1bc", VALUE_YEAR, 0},
        {"44bc", VALUE_PLAIN, 44},  // BC only for years
        {"-500", VALUE_YEAR, -500},
        {"1999", VALUE_YEAR, 1999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_int(c.text, c.kind), c.want) << "'" << c.text << "' kind " << c.kind;
}

// An afternoon hour gains 12, so 11:01pm is 11.01 + 12 = 23.01, while 12:15am loses 12 and becomes
// 0.15. West and north are positive: 26E43 gives -26.43 and 33S52 gives -33.52.
TEST_F(ValueReaders, RealsWithWordsMeridiansAndCompassLetters) {
    struct Case {
        const char* text;
        int kind;
        // The rows expecting NOT_A_NUMBER pass only if it is an ordinary finite value, because
        // EXPECT_NEAR fails on a real NaN.
        double want;
    } cases[] = {
        {"12.5", VALUE_PLAIN, 12.5},
        {" -0.25 ", VALUE_PLAIN, -0.25},
        {"+3", VALUE_PLAIN, 3.0},
        {".5", VALUE_PLAIN, 0.5},
        {"1e2", VALUE_PLAIN, 100.0},
        {"abc", VALUE_PLAIN, NOT_A_NUMBER},
        {"", VALUE_PLAIN, NOT_A_NUMBER},
        {"inf", VALUE_PLAIN, NOT_A_NUMBER},
        {"+nan", VALUE_PLAIN, 0.0},  // a sign and no digits reads as 0
        {"1e999", VALUE_PLAIN, NOT_A_NUMBER},
        {"0x10", VALUE_PLAIN, 0.0},  // decimal only
        {"11:01", VALUE_TIME, 11.01},
        {"11:01am", VALUE_TIME, 11.01},
        {"11:01pm", VALUE_TIME, 23.01},
        {"11:30 P.M.", VALUE_TIME, 23.30},
        {"12:15am", VALUE_TIME, 0.15},
        {"12:00pm", VALUE_TIME, 12.0},
        {"3p", VALUE_TIME, 15.0},
        {"9A", VALUE_TIME, 9.0},
        {"noon", VALUE_TIME, 12.0},
        {"Midnight", VALUE_TIME, 0.0},
        {"DT", VALUE_DAYLIGHT, 1.0},
        {"yes", VALUE_DAYLIGHT, 1.0},
        {"ST", VALUE_DAYLIGHT, 0.0},
        {"false", VALUE_DAYLIGHT, 0.0},
        {"1", VALUE_DAYLIGHT, 1.0},
        {"EST", VALUE_ZONE, 5.0},
        {"est", VALUE_ZONE, 5.0},
        {"HST", VALUE_ZONE, 10.30},
        {"IST", VALUE_ZONE, -5.30},
        {"LMT", VALUE_ZONE, 24.0},
        {"+8:00", VALUE_ZONE, 8.0},
        {"-2:00", VALUE_ZONE, -2.0},
        {"ESTX", VALUE_ZONE, NOT_A_NUMBER},  // zone names are whole words
        {"122W20", VALUE_LONGITUDE, 122.20},
        {"26E43", VALUE_LONGITUDE, -26.43},
        {"122:20W", VALUE_LONGITUDE, 122.20},
        {"47N36", VALUE_LATITUDE, 47.36},
        {"33S52", VALUE_LATITUDE, -33.52},
        {"47:36N", VALUE_LATITUDE, 47.36},
        {"-26.43", VALUE_LONGITUDE, -26.43},
        {"W122", VALUE_LONGITUDE, NOT_A_NUMBER},
    };
    // The tolerance covers last-bit rounding, yet is far below one minute, which is 0.01 here.
    for (const Case& c : cases)
        EXPECT_NEAR(read_real(c.text, c.kind), c.want, 1e-12)
            << "'" << c.text << "' kind " << c.kind;
}

// A leading minus cannot settle the matter, since -5.30 is a number and -v is not. Zone names
// count only under VALUE_ZONE.
TEST_F(ValueReaders, NumbersThatOptionalArgumentsAccept) {
    EXPECT_TRUE(reads_as_number("0", VALUE_ZONE));
    EXPECT_TRUE(reads_as_number("-5.30", VALUE_ZONE));
    EXPECT_TRUE(reads_as_number("gmt", VALUE_ZONE));
    EXPECT_FALSE(reads_as_number("-v", VALUE_ZONE));
    EXPECT_FALSE(reads_as_number("_q", VALUE_ZONE));
    EXPECT_FALSE(reads_as_number("gmt", VALUE_PLAIN));
    EXPECT_FALSE(reads_as_number("", VALUE_PLAIN));
}

TEST_F(ValueReaders, ChartValueTests) {
    EXPECT_TRUE(valid_date(2, 29, 2000));
    // 1500 is a leap year in the Julian calendar, whereas 1900 fails by the Gregorian rule that a
    // century year must divide by 400.
    EXPECT_TRUE(valid_date(2, 29, 1500));
    EXPECT_FALSE(valid_date(2, 29, 1900));
    EXPECT_FALSE(valid_date(4, 31, 2001));
    EXPECT_FALSE(valid_date(13, 1, 2000));
    EXPECT_FALSE(valid_date(1, 0, 2000));
    EXPECT_FALSE(valid_date(1, 1, 20001));
    EXPECT_TRUE(valid_date(1, 1, -20000));
    EXPECT_TRUE(valid_time(23.59));
    // A time slightly before midnight passes, but -2.0 is already too early.
    EXPECT_TRUE(valid_time(-1.30));
    EXPECT_FALSE(valid_time(12.60));
    EXPECT_FALSE(valid_time(10.60));
    EXPECT_FALSE(valid_time(24.0));
    EXPECT_FALSE(valid_time(-2.0));
    // Every ordered comparison with NaN is false, so a check that only looks for values outside
    // the limits would let it through.
    EXPECT_FALSE(valid_time(std::nan("")));
    EXPECT_TRUE(valid_offset(-24.0));
    EXPECT_FALSE(valid_offset(std::nan("")));
    EXPECT_FALSE(valid_longitude(180.01));
    EXPECT_FALSE(valid_latitude(-90.01));
    // Degrees.minutes with 60 minutes or more are no place.
    EXPECT_TRUE(valid_latitude(89.59));
    EXPECT_TRUE(valid_longitude(-122.20));
    // Within 90 as a plain number, but .9 reads as 90 minutes.
    EXPECT_FALSE(valid_latitude(89.9));
    // The minutes are checked whatever the sign: 75 is too many.
    EXPECT_FALSE(valid_latitude(-45.75));
    EXPECT_FALSE(valid_longitude(10.60));
}

TEST_F(ValueReaders, NowChartCarriesTheDefaults) {
    settings.default_zone = 5.30;
    settings.default_daylight = 1.0;
    // The defaults must be set before this call, which copies them into the chart.
    ChartInfo now = now_chart();
    EXPECT_DOUBLE_EQ(now.zone, 5.30);
    EXPECT_DOUBLE_EQ(now.daylight, 1.0);
    EXPECT_DOUBLE_EQ(now.longitude, settings.default_longitude);
    // The date and time come from the clock, so only their validity can be tested.
    EXPECT_TRUE(valid_date(now.month, now.day, now.year));
    EXPECT_TRUE(valid_time(now.time));
    EXPECT_TRUE(now.name.empty());
}

}  // namespace
