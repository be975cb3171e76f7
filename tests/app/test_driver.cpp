#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/reset.h"
#include "app/driver.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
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
        for (int run = 0; run < 3; run++) run_chart();
        EXPECT_EQ(chart_current.month, c.want_month) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(chart_current.day, c.want_day) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(chart_current.year, c.want_year) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(chart_main.day, c.want_day);
    }
}

TEST_F(Driver, DayOffsetLeavesAChartWithoutDateAlone) {
    chart_current.month = -1;  // as a positions file leaves it
    const ChartInfo before = chart_current;
    settings.day_offset = 1;
    run_chart();
    EXPECT_EQ(chart_current, before);
    EXPECT_EQ(settings.day_offset, 0);
}

TEST_F(Driver, StartUpFillsEverySlotWithTheCurrentChart) {
    start_up({"orrerium", "=qd", "7", "4", "1990"});
    EXPECT_EQ(chart_current.year, 1990);
    for (const ChartInfo* slot : {&chart_slot2, &chart_slot3, &chart_slot4, &chart_transit})
        EXPECT_EQ(*slot, chart_current);
}

TEST_F(Driver, StartUpKeepsTheSlotsTheCommandLineFilled) {
    // A progression date: the displayed chart is progressed to it.
    start_up({"orrerium", "=v", "=p", "1", "1", "2000"});
    EXPECT_EQ(chart_transit.year, 2000);
    EXPECT_EQ(chart_slot2, chart_current);
    run_chart();
    EXPECT_EQ(chart_main.year, 2000);
    EXPECT_EQ(chart_main.month, 1);

    // A search period, and the year-search mark of the day search.
    reset_all();
    start_up({"orrerium", "=t", "3", "2005"});
    EXPECT_EQ(chart_transit.month, 3);
    EXPECT_EQ(chart_transit.year, 2005);
    reset_all();
    start_up({"orrerium", "=dy"});
    EXPECT_EQ(chart_transit.month, 0);

    // Second and third charts.
    reset_all();
    start_up({"orrerium", "_i3", "set", "=qd", "7", "4", "1990"});
    EXPECT_EQ(chart_slot3.year, 1998);
    EXPECT_EQ(chart_slot2.year, 1990);
    EXPECT_EQ(chart_slot4.year, 1990);
}

TEST_F(Driver, StartUpReadsTheSettingsFileOfTheCurrentDirectory) {
    char dir[] = "/tmp/orrerium-startup-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string file = std::string(dir) + "/orrerium.dat";
    char* previous = getcwd(nullptr, 0);
    ASSERT_NE(previous, nullptr);
    ASSERT_EQ(chdir(dir), 0);
    MessageCapture boxes;

    // No settings file: nothing is said.
    start_up({"orrerium"});
    EXPECT_TRUE(boxes.messages.empty());

    FILE* f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("@0308  ; settings\n=C     ; cusps\n_qd 1 2 2003\n", f);
    fclose(f);
    reset_all();
    start_up({"orrerium"});
    EXPECT_EQ(settings.include_cusps, 1);
    EXPECT_EQ(chart_current.year, 2003);
    EXPECT_EQ(chart_slot4.year, 2003);
    // The command line comes after the settings file.
    reset_all();
    start_up({"orrerium", "_C"});
    EXPECT_EQ(settings.include_cusps, 0);
    EXPECT_TRUE(boxes.messages.empty());

    EXPECT_EQ(chdir(previous), 0);
    free(previous);
    remove(file.c_str());
    rmdir(dir);
}

TEST_F(Driver, FirstRunFillsTheMainChartAndClearsRecast) {
    EXPECT_TRUE(chart_is_empty(chart_main));
    EXPECT_EQ(window_state.recast, 1);
    run_chart();
    EXPECT_EQ(window_state.recast, 0);
    EXPECT_EQ(chart_main.year, 1971);
    EXPECT_EQ(chart_main.month, 11);
}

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
    EXPECT_NEAR(chart_positions.longitude[OBJ_SUN], 267.2249066, 0.5 / 3600.0);

    // Without a target the transit slot starts as the current chart.
    reset_all();
    start_up({"orrerium"});
    EXPECT_EQ(chart_transit.year, 1971);
    EXPECT_EQ(chart_transit.month, 11);
}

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

TEST_F(Driver, ParallelAbbreviationsGiveBackTheUsersOwn) {
    aspect_abbrev[1] = "Cnj";  // as _AA 1 Cnj leaves it
    run_chart();
    EXPECT_EQ(aspect_abbrev[1], "Cnj");
    settings.aspects_parallel = 1;
    run_chart();
    run_chart();
    EXPECT_EQ(aspect_abbrev[1], "Par");
    settings.aspects_parallel = 0;
    run_chart();
    EXPECT_EQ(aspect_abbrev[1], "Cnj");
    EXPECT_EQ(aspect_abbrev[2], "Opp");
}

TEST_F(Driver, ChartsThatCastManyTimesWarnOncePerRun) {
    // At 70 N every cast of Placidus houses warns; the ephemeris of a month,
    // the sectors and the day's search cast dozens of times.
    const std::string polar =
        "Orrerium Warning|The Placidus system of houses is not defined at extreme latitudes.";
    for (const char* chart : {"=E", "=l", "=d"}) {
        SCOPED_TRACE(chart);
        reset_all();
        MessageCapture boxes;
        ASSERT_EQ(start_up({"orrerium", chart, "_zl", "25E", "70N"}), 1);
        run_chart();
        EXPECT_EQ(boxes.messages, std::vector<std::string>{polar});
        run_chart();  // the window runs the action again: it says so again
        EXPECT_EQ(boxes.messages, (std::vector<std::string>{polar, polar}));
    }
}

TEST_F(Driver, ASpanBeyondTheEphemerisFilesSaysSoOncePerRun) {
    // Three years of ephemeris before the files begin: each year's text
    // differs only in the year, and the first stands for the others.
    MessageCapture boxes;
    ASSERT_EQ(start_up({"orrerium", "=zy", "1797", "=EY", "3"}), 1);
    run_chart();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].rfind("Orrerium Warning|The year 1797 is outside the ephemeris files", 0), 0u)
        << boxes.messages[0];
    run_chart();
    EXPECT_EQ(boxes.messages.size(), 2u);
}

TEST_F(Driver, UnwritableOutputFileIsReportedOncePerRun) {
    MessageCapture boxes;
    run_state.output_file_name = "/nonexistent-dir/out.txt";
    run_chart();
    run_chart();
    EXPECT_EQ(boxes.errors, 2);
    EXPECT_EQ(run_state.output, window_sentinel());
}

}  // namespace
