/*
 * Drives run_chart and start_up through the global state they share: the tests put values in
 * settings, chart_current and chart_transit, run the action, then read chart_main,
 * chart_positions, the restriction tables and the name tables. The fixture calls reset_all before
 * each test, so a test sets just what it is about. Several tests run the action more than once,
 * because what a later run keeps, repeats or undoes is the behavior being checked.
 */
#include <gtest/gtest.h>

#include "core/driver.h"
#include "astro/positions.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "output_capture.h"

namespace {

class Driver : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    OutputCapture out;
};

// The offsets cross month, year and leap-day borders. From 25 January, 40 days use 6 in January
// and 28 in February 1999, leaving 6 March; the 29 days of February 2000 leave 5 March. The day
// after 4 October 1582 is 15 October, where the calendar changes. Ten years from 1 January 2000
// hold 3653 days, so 3650 end three days short of 2010.
TEST_F(Driver, DayOffsetMovesTheChartOnceHoweverOftenTheActionRuns) {
    struct Case {
        int month, day, year, offset;
        int want_month, want_day, want_year;
    } cases[] = {
        {12, 31, 1999, 1, 1, 1, 2000},
        {3, 1, 2000, -1, 2, 29, 2000},
        {1, 25, 1999, 40, 3, 6, 1999},
        {1, 25, 2000, 40, 3, 5, 2000},
        {1, 31, 1971, 1, 2, 1, 1971},
        {10, 4, 1582, 1, 10, 15, 1582},
        {1, 1, 2000, 3650, 12, 29, 2009},
    };
    for (const auto& c : cases) {
        reset_all();
        chart_current.month = c.month;
        chart_current.day = c.day;
        chart_current.year = c.year;
        settings.day_offset = c.offset;
        // An offset added again by each run would take 12/31/1999 to January 3 instead of January
        // 1.
        for (int run = 0; run < 3; run++) run_chart();
        EXPECT_EQ(chart_current.month, c.want_month) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(chart_current.day, c.want_day) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(chart_current.year, c.want_year) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(chart_main.day, c.want_day);
    }
}

TEST_F(Driver, FirstRunFillsTheMainChartAndClearsRecast) {
    EXPECT_TRUE(chart_is_empty(chart_main));
    EXPECT_EQ(window_state.recast, 1);
    run_chart();
    EXPECT_EQ(window_state.recast, 0);
    EXPECT_EQ(chart_main.year, 1971);
    EXPECT_EQ(chart_main.month, 11);
}

// The target date comes from chart_transit and ends up in chart_main, while chart_current keeps
// the birth date, so later runs still progress from the same birth.
TEST_F(Driver, ProgressedChartKeepsTheTargetDateInTheMainSlot) {
    settings.progressed = 1;
    chart_transit.year = 2020;
    run_chart();
    EXPECT_EQ(chart_main.year, 2020);
    EXPECT_EQ(chart_current.year, 1971);
}

TEST_F(Driver, ProgressionGivenOnTheCommandLine) {
    // Progressed to 19 November 2001 0:00 at zone 8: the Sun of UT Julian
    // day 2441305.2924733 (one day of life per year from the natal moment)
    // stands at 267.2249066 by the library's test program.
    start_up({"orrerium", "_z", "8", "_z0", "0", "=p", "11", "19", "2001"});
    run_chart();
    EXPECT_EQ(chart_main.year, 2001);
    EXPECT_EQ(chart_main.day, 19);
    EXPECT_EQ(chart_current.year, 1971);
    // The tolerance is half an arcsecond, written in degrees.
    EXPECT_NEAR(chart_positions.longitude[OBJ_SUN], 267.2249066, 0.5 / 3600.0);

    // Without a target the transit slot starts as the current chart.
    reset_all();
    start_up({"orrerium"});
    EXPECT_EQ(chart_transit.year, 1971);
    EXPECT_EQ(chart_transit.month, 11);
}

// A 1 in restrict leaves the object out. Only the cusps are turned on, so index 21 stays free
// while 33, 40, 42 and 115 are restricted.
TEST_F(Driver, OptionsTurnedOffRestrictTheirObjects) {
    settings.include_cusps = 1;
    run_chart();
    EXPECT_EQ(restrict[21], 0);
    EXPECT_EQ(restrict[33], 1);
    EXPECT_EQ(restrict_transit[40], 1);
    EXPECT_EQ(restrict[42], 1);
    EXPECT_EQ(restrict[115], 1);
    EXPECT_EQ(restrict[1], 0);
    // Turning an option on later does not lift the restriction.
    settings.include_uranians = 1;
    run_chart();
    EXPECT_EQ(restrict[33], 1);
}

TEST_F(Driver, ObjectSeventeenBecomesTheSouthNodeWithoutTheLibrary) {
    const std::string lilith = object_name[OBJ_LILITH];
    run_chart();
    EXPECT_EQ(object_name[OBJ_LILITH], lilith);
    settings.use_ephemeris = 0;
    run_chart();
    EXPECT_EQ(object_name[OBJ_LILITH], "S.Node");
    EXPECT_EQ(object_rules[OBJ_LILITH], 5);
    // The change stays for the rest of the program's life.
    settings.use_ephemeris = 1;
    run_chart();
    EXPECT_EQ(object_name[OBJ_LILITH], "S.Node");
}

// Unlike the renamed object above, these names follow the setting both ways: a run with it off
// puts the usual ones back.
TEST_F(Driver, ParallelAspectsRenameTheFirstTwoAspects) {
    settings.aspects_parallel = 1;
    run_chart();
    EXPECT_EQ(aspect_abbrev[1], "Par");
    EXPECT_EQ(aspect_abbrev[2], "CPr");
    settings.aspects_parallel = 0;
    run_chart();
    EXPECT_EQ(aspect_abbrev[1], "Con");
    EXPECT_EQ(aspect_abbrev[2], "Opp");
}

TEST_F(Driver, UnwritableOutputFileIsReportedOncePerRun) {
    MessageCapture boxes;
    run_state.output_file_name = "/nonexistent-dir/out.txt";
    run_chart();
    run_chart();
    EXPECT_EQ(boxes.errors, 2);
    // With the file refused, output falls back to the window's stream value, so it is not left
    // null.
    EXPECT_EQ(run_state.output, window_sentinel());
}

}  // namespace
