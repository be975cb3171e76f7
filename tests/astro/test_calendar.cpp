/*
 * Checks the calendar arithmetic, from whole day numbers up to the time values a cast starts from.
 * Tables drive dates to day numbers and back, weekdays, month lengths and day steps around October
 * 1582, and clock times turned to dates. The cast_time_step tests start from the chart of
 * start_chart, 19 November 1971 at 19:01 UT, and compare centuries, sidereal time and progression
 * with values worked out from day number 2441275. Times and zones are packed, hours before the
 * point and minutes after it, and zones count west as positive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/positions.h"
#include "cast_fixture.h"
#include "core/records.h"

namespace {

// Day numbers are those swetest prints for 12:00 UT of the date (it also
// switches calendars after 4 October 1582); weekdays from GNU date.
TEST(Calendar, DayNumbersDatesAndWeekdays) {
    // Given and resulting dates are kept apart because dates outside their ranges are carried
    // over: day 29 of month 14 of 1999 is day 2451604, which reads back as 29 February 2000.
    // Weekdays run from 0 for Sunday to 6 for Saturday.
    struct Case {
        const char* what;
        int month, day, year;          // as given, possibly outside their ranges
        long day_number;
        int out_month, out_day, out_year;  // calendar_date of the day number
        int weekday;                   // -1: not checked
        int month_days;                // days_in_month(month, year); 0: not checked
    } cases[] = {
        {"last Julian day", 10, 4, 1582, 2299160, 10, 4, 1582, 4, 31},
        {"first Gregorian day", 10, 15, 1582, 2299161, 10, 15, 1582, 5, 31},
        {"a day into the gap counts on", 10, 5, 1582, 2299161, 10, 15, 1582, 5, 0},
        {"J2000", 1, 1, 2000, 2451545, 1, 1, 2000, 6, 31},
        {"century epoch", 12, 31, 1899, 2415020, 12, 31, 1899, 0, 31},
        {"default chart", 11, 19, 1971, 2441275, 11, 19, 1971, 5, 30},
        {"Ides of March, 44 BC", 3, 15, -43, 1705426, 3, 15, -43, -1, 31},
        {"year 0", 1, 1, 0, 1721058, 1, 1, 0, -1, 31},
        {"last day of 1 BC's predecessor", 12, 31, -1, 1721057, 12, 31, -1, -1, 31},
        {"leap day of 5 BC", 2, 29, -4, 1719656, 2, 29, -4, -1, 29},
        {"Julian leap day 1500", 2, 29, 1500, 2268992, 2, 29, 1500, -1, 29},
        {"no leap day in 1700", 2, 29, 1700, 2342032, 3, 1, 1700, -1, 28},
        {"leap day 2000", 2, 29, 2000, 2451604, 2, 29, 2000, 2, 29},
        {"February 1900", 2, 1, 1900, 2415052, 2, 1, 1900, -1, 28},
        {"month 13", 13, 1, 2000, 2451911, 1, 1, 2001, 1, 31},
        {"month 0", 0, 1, 2000, 2451514, 12, 1, 1999, -1, 31},
        {"month 14 into a leap February", 14, 29, 1999, 2451604, 2, 29, 2000, 2, 29},
        {"day 40 and on (25 Jan + 40)", 1, 65, 1999, 2451244, 3, 6, 1999, 6, 0},
        {"the same in a leap year", 1, 65, 2000, 2451609, 3, 5, 2000, -1, 0},
        {"day 0", 3, 0, 2000, 2451604, 2, 29, 2000, 2, 0},
        {"negative day", 3, -1, 2000, 2451603, 2, 28, 2000, -1, 0},
        {"ten years of days", 1, 3651, 2000, 2455195, 12, 29, 2009, -1, 0},
        {"year -20000", 1, 1, -20000, -5583942, 1, 1, -20000, -1, 31},
        {"year 20000", 12, 31, 20000, 9026275, 12, 31, 20000, -1, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        long jd = julian_day_number(c.month, c.day, c.year);
        EXPECT_EQ(jd, c.day_number);
        int m = 0, d = 0, y = 0;
        calendar_date(static_cast<double>(jd), &m, &d, &y);
        EXPECT_EQ(m, c.out_month);
        EXPECT_EQ(d, c.out_day);
        EXPECT_EQ(y, c.out_year);
        if (c.weekday >= 0) {
            EXPECT_EQ(day_of_week(c.month, c.day, c.year), c.weekday);
        }
        if (c.month_days) {
            EXPECT_EQ(days_in_month(c.month, c.year), c.month_days);
        }
    }

    // Round trips over 15000 years in both calendars: every day number
    // gives a valid date that gives the day number back.
    for (long jd = -1000000; jd <= 4500000; jd += 97) {
        // The step of 97 leaves 6 when divided by 7, so successive samples move back one weekday
        // and all seven are met.
        int m, d, y;
        calendar_date(static_cast<double>(jd), &m, &d, &y);
        ASSERT_EQ(julian_day_number(m, d, y), jd);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, days_in_month(m, y));
        // The remainder of a negative number is negative or zero in C++, so 7 is added and the
        // remainder taken again: day -3 gives -2, then 5, a Friday. For 2451545 the first
        // remainder is already 6, a Saturday.
        ASSERT_EQ(day_of_week(m, d, y), ((jd + 1) % 7 + 7) % 7);
    }
    // Consecutive day numbers are consecutive dates, across the reform
    // (4 October 1582 is followed by 15 October) and across year 0.
    for (long start : {2299100L, 1720990L, 2451500L}) {
        // The previous date, which the next one is compared with. The three windows take in the
        // reform at 2299160 to 2299161, the start of year 0 at 1721057 to 1721058, and the leap
        // day 2451604 in 2000.
        int pm, pd, py;
        calendar_date(static_cast<double>(start), &pm, &pd, &py);
        for (long jd = start + 1; jd < start + 140; jd++) {
            int m, d, y;
            calendar_date(static_cast<double>(jd), &m, &d, &y);
            bool reform = pm == 10 && pd == 4 && py == 1582 && m == 10 && d == 15 && y == 1582;
            bool next_day = m == pm && d == pd + 1 && y == py;
            // The year may change only from December to January; within a year the month must rise
            // by exactly one.
            bool next_month = d == 1 && pd == days_in_month(pm, py) &&
                              (m == pm + 1 ? y == py : (m == 1 && pm == 12 && y == py + 1));
            ASSERT_TRUE(reform || next_day || next_month) << m << "/" << d << "/" << y;
            ASSERT_EQ(julian_day_number(m, d, y), jd);
            pm = m;
            pd = d;
            py = y;
        }
    }
}

TEST(Calendar, TheReformGapInCalendars) {
    // The gap count is the number of days the month really had, 31 less the ten dates from 5 to 14
    // October. days_in_month gives 31 for the same month, its last date.
    EXPECT_EQ(days_in_month_gap(10, 1582), 21);
    EXPECT_EQ(days_in_month(10, 1582), 31);
    EXPECT_EQ(days_in_month_gap(10, 1583), 31);
    EXPECT_EQ(days_in_month_gap(2, 1500), 29);
    struct {
        int month, day, year, delta, result;
    } steps[] = {
        {10, 4, 1582, 1, 15}, {10, 15, 1582, -1, 4}, {10, 3, 1582, 1, 4},
        {10, 15, 1582, 1, 16}, {10, 20, 1582, -3, 17}, {10, 4, 1582, 3, 17},
        {10, 4, 1583, 1, 5},  {11, 4, 1582, 1, 5},   {10, 31, 1582, 1, 32},
    };
    // A step across the gap skips the missing dates: 4 October and 3 days is 15, 16, then 17. The
    // result stays a day of the starting month even past its end, so 31 October and 1 day is 32.
    for (const auto& s : steps)
        EXPECT_EQ(add_days_gap(s.month, s.day, s.year, s.delta), s.result)
            << s.month << "/" << s.day << "/" << s.year << " + " << s.delta;
}

// The UT hours are added to the whole day number as if it began at midnight. The value is
// therefore half a day ahead of the astronomical Julian date, whose whole numbers fall at noon.
TEST(Calendar, MomentDayNumber) {
    // 11.01 local, zone 8 west, no daylight: 19:01 UT on JD 2441275.
    EXPECT_NEAR(moment_day_number(11, 19, 1971, 11.01, 0.0, 8.0), 2441275.0 + 19.0 / 24 + 1.0 / 1440,
                1e-9);
    // Daylight and half-hour zones are unpacked: 12:00 - 5:30 - 1:00.
    EXPECT_NEAR(moment_day_number(1, 1, 2000, 12.0, 1.0, -5.30), 2451545.0 + 5.5 / 24, 1e-9);
}

TEST(Calendar, CastTimeStepOfTheDefaultChart) {
    // After the chart come whether to progress, the day to progress to, the days of life that make
    // one progressed day, an offset added to the zodiac, and whether the zodiac is sidereal.
    CastTime t = cast_time_step(start_chart(), false, 0.0, 365.25, 0.0, false);
    EXPECT_NEAR(t.ut, 19.0167, 5e-5);  // UT hours
    // The whole day number only; the time of day is in ut, and centuries joins the two.
    EXPECT_EQ(t.julian_day, 2441275.0);
    EXPECT_NEAR(t.centuries, 0.7188307, 5e-8);
    // Longitude is returned in decimal degrees, west positive, but latitude in radians.
    EXPECT_NEAR(t.longitude, 122.0 + 20.0 / 60, 1e-9);
    EXPECT_NEAR(t.latitude, to_radians(47.6), 1e-9);
    EXPECT_NEAR(t.obliquity, obliquity_of_date(0.7188307), 1e-9);
    // Without the sidereal zodiac the total stays 0, though the sidereal offset of the date is
    // still worked out.
    EXPECT_EQ(t.zodiac_offset_total, 0.0);
    EXPECT_NEAR(t.sidereal_offset, sidereal_offset(t.centuries), 1e-12);

    // The sidereal time of the place agrees with swetest's ARMC for
    // 1971-11-19 19:01 UT at 122.3333 W (221.0670871, mean equinox).
    double ramc = local_sidereal_time(t.centuries, t.ut, t.longitude);
    EXPECT_NEAR(to_degrees(ramc), 221.0670871, 0.0005);
    // The geodetic value depends on the place alone: it is the longitude counted eastwards, here
    // 237.6667 degrees.
    EXPECT_NEAR(to_degrees(geodetic_ramc(t.longitude)), 360.0 - 122.0 - 1.0 / 3, 1e-9);

    // Sidereal zodiac: the offset of the date plus the _s offset.
    t = cast_time_step(start_chart(), false, 0.0, 365.25, 1.5, true);
    // The two offsets add with their signs: 1.5 and about -24.35 give about -22.85.
    EXPECT_NEAR(t.zodiac_offset_total, 1.5 + t.sidereal_offset, 1e-12);
    EXPECT_NEAR(t.sidereal_offset, -24.35, 0.05);

    // Latitudes beyond 89.9999 are held there.
    ChartInfo south = start_chart();
    south.latitude = -90.0;
    EXPECT_NEAR(cast_time_step(south, false, 0.0, 365.25, 0.0, false).latitude,
                to_radians(-89.9999), 1e-12);
}

TEST(Calendar, ProgressionAndSolarArc) {
    const ChartInfo c = start_chart();
    // The day number of the birth moment, 19:01 UT, with the time as a fraction of a day.
    double natal = 2441275.0 + 19.0 / 24 + 1.0 / 1440;
    // Thirty years on.
    CastTime t = cast_time_step(c, true, natal + 365.25 * 30, 365.25, 0.0, false);
    // Thirty years of 365.25 days become 30 days after birth. The epoch is 2415020.5 rather than
    // 2415020 because these day numbers run half a day ahead.
    EXPECT_NEAR(t.centuries, (natal + 30 - 2415020.5) / 36525, 1e-12);

    // Negative rates are accepted.
    t = cast_time_step(c, true, natal + 100, -10.0, 0.0, false);
    // 100 days divided by -10 moves the chart 10 days back from birth.
    EXPECT_NEAR(t.centuries, (natal - 10 - 2415020.5) / 36525, 1e-12);

    // A rate of 0 leaves the chart unprogressed.
    t = cast_time_step(c, true, natal + 100, 0.0, 0.0, false);
    // The rate is a divisor, so 0 has to be handled apart; the result is the same as for the plain
    // chart.
    EXPECT_NEAR(t.centuries, 0.7188307, 5e-8);

    // Solar arc: time is not progressed, the arc is a degree a year from
    // the natal date at noon.
    t = cast_time_step(c, false, 2441275.0 + 365.25 * 20, 365.25, 0.0, false);
    EXPECT_NEAR(t.centuries, 0.7188307, 5e-8);
    // The arc is the days elapsed divided by the rate. It counts from the whole day number in
    // julian_day, so the birth time plays no part and the result is exactly 20 years, or 20
    // degrees.
    EXPECT_NEAR(solar_arc_degrees(2441275.0 + 365.25 * 20, t.julian_day, 365.25), 20.0, 1e-12);
    EXPECT_EQ(solar_arc_degrees(2441275.0 + 365.25 * 20, t.julian_day, 0.0), 0.0);
}

TEST(Calendar, LocalMeanTime) {
    // A zone of 24 or -24 asks for local mean time and is replaced by the longitude at 15 degrees
    // an hour; other zones stay, even 23. Longitude -10.30 is 10.5 degrees east, which is 0.7
    // hours or 42 minutes, packed as -0.42.
    struct {
        double zone, longitude, want;
    } cases[] = {
        {24.0, 122.20, decimal_to_packed((122.0 + 1.0 / 3) / 15)},  // 8.09
        {-24.0, 122.20, decimal_to_packed((122.0 + 1.0 / 3) / 15)},
        {24.0, -10.30, -0.42},  // east longitudes give zones east of Greenwich
        {8.0, 122.20, 8.0},
        {23.0, 122.20, 23.0},
    };
    for (const auto& c : cases) {
        ChartInfo chart = start_chart();
        chart.zone = c.zone;
        chart.longitude = c.longitude;
        apply_local_mean_time(chart);
        EXPECT_NEAR(chart.zone, c.want, 1e-9) << c.zone << " " << c.longitude;
    }
    EXPECT_NEAR(decimal_to_packed((122.0 + 1.0 / 3) / 15), 8.0933333, 1e-6);
}

TEST(Calendar, CurrentMoment) {
    // Seconds become a decimal part of the packed minutes: 14:52:30 is 52.5 minutes, hence 14.525,
    // and 59 seconds add 59/6000. Seconds before 1970 must round down to the earlier day, so -1 is
    // 23:59:59 on 31 December. The count needs 64 bits, as the 1582 and 2100 rows do not fit in a
    // signed 32-bit number.
    struct {
        long long seconds;
        double zone, daylight;
        int month, day, year;
        double time;
    } cases[] = {
        {0, 0, 0, 1, 1, 1970, 0.0},
        {14 * 3600 + 52 * 60 + 30, 0, 0, 1, 1, 1970, 14.525},  // 14:52:30
        {-1, 0, 0, 12, 31, 1969, 23.59 + 59 / 6000.0},                // before midnight
        {0, 5.30, 0, 12, 31, 1969, 18.30},                            // 5 h 30 min west
        {0, 5.0, 1.0, 12, 31, 1969, 20.0},                            // zone minus daylight
        {0, -10.0, 0, 1, 1, 1970, 10.0},
        {946684800, 0, 0, 1, 1, 2000, 0.0},
        {-12219292800LL, 0, 0, 10, 15, 1582, 0.0},  // the first Gregorian day
        {-12219292801LL, 0, 0, 10, 4, 1582, 23.59 + 59 / 6000.0},
        {4102444800LL + 14 * 3600 + 25 * 60 + 30, 0, 0, 1, 1, 2100, 14.255},
    };
    for (const auto& c : cases) {
        int m, d, y;
        double t;
        moment_of_clock(c.seconds, c.zone, c.daylight, &m, &d, &y, &t);
        EXPECT_EQ(m, c.month) << c.seconds;
        EXPECT_EQ(d, c.day) << c.seconds;
        EXPECT_EQ(y, c.year) << c.seconds;
        EXPECT_NEAR(t, c.time, 1e-9) << c.seconds;
    }

    // The clock offset moves "now" by whole minutes.
    for (int attempt = 0; attempt < 3; attempt++) {
        // The clock is read on both sides of now_moment. Equal readings mean it saw the same
        // second, which allows the exact comparison below; otherwise the attempt is repeated.
        std::time_t before = std::time(nullptr);
        int m, d, y, em, ed, ey;
        double t, et;
        now_moment(-90, 5.30, 0.0, &m, &d, &y, &t);
        moment_of_clock(static_cast<long long>(before) - 90 * 60, 5.30, 0.0, &em, &ed, &ey, &et);
        if (std::time(nullptr) != before) continue;  // the clock ticked meanwhile
        EXPECT_EQ(m, em);
        EXPECT_EQ(d, ed);
        EXPECT_EQ(y, ey);
        EXPECT_EQ(t, et);
        break;
    }
}

TEST(Calendar, JulianDayToChart) {
    // Here day numbers are astronomical, whole at noon and .5 at midnight, unlike those of
    // moment_day_number. 2451545.3125 is 7.5 hours after noon, packed as 19.30, and 2299160.25 is
    // still 18:00 on 4 October 1582, six hours before the first Gregorian day.
    struct {
        double jd;
        int month, day, year;
        double time;
    } cases[] = {
        {2451545.0, 1, 1, 2000, 12.0},
        {2451544.75, 1, 1, 2000, 6.0},
        {2451545.3125, 1, 1, 2000, 19.30},
        {2451544.5, 1, 1, 2000, 0.0},
        {2299160.5, 10, 15, 1582, 0.0},
        {2299160.25, 10, 4, 1582, 18.0},
        {1705426.0, 3, 15, -43, 12.0},
    };
    for (const auto& c : cases) {
        ChartInfo chart;
        // Zone and daylight start away from 0 so that the checks below show they are overwritten:
        // the chart is given in UT.
        chart.zone = 5.0;
        chart.daylight = 1.0;
        julian_day_to_chart(c.jd, -26.43, 64.09, &chart);
        EXPECT_EQ(chart.month, c.month) << c.jd;
        EXPECT_EQ(chart.day, c.day) << c.jd;
        EXPECT_EQ(chart.year, c.year) << c.jd;
        EXPECT_NEAR(chart.time, c.time, 1e-9) << c.jd;
        EXPECT_EQ(chart.zone, 0.0);
        EXPECT_EQ(chart.daylight, 0.0);
        // The coordinates are stored just as passed, with no unpacking or change of sign.
        EXPECT_EQ(chart.longitude, -26.43);
        EXPECT_EQ(chart.latitude, 64.09);
    }
}

}  // namespace
