/*
 * Sets the global settings and chart records by hand, runs the text chart printers, and compares
 * the captured output with expected strings. The switches in settings choose what is printed,
 * chart_main and the other chart records supply the header data, and run_state remembers what a
 * run has already printed. Because this state is global, the helpers clear the printed marks
 * before a capture, and tests that loop over cases replace settings between them. The last tests
 * compare file output with window output and check how special and control characters are written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chart_fixture.h"
#include "app/reset.h"
#include "charts/dispatcher.h"
#include "charts/header.h"
#include "charts/position_list.h"
#include "charts/wheel.h"
#include "app/driver.h"
#include "core/records.h"
#include "core/window_state.h"
#include "output_capture.h"

namespace {

class Dispatcher : public ::testing::Test {
protected:
    // Tests in one process share the globals, so each one resets them before loading its chart.
    void SetUp() override {
        reset_all();
        load_small_chart();
    }
    // The text of one dispatcher call, as at the start of a run.
    std::string charts() {
        // Without clearing these marks, a second call within one test would count as the same run
        // and leave out the header.
        run_state.header_printed = 0;
        run_state.chart_printed = 0;
        OutputCapture out;
        EXPECT_EQ(print_text_charts(0), 1);
        return out.text();
    }
    std::string header() {
        run_state.header_printed = 0;
        OutputCapture out;
        print_chart_header();
        return out.text();
    }
    // Calls the wheel printer directly, bypassing the dispatcher, so the text can be used as the
    // expected piece of a longer run.
    std::string wheel_text() {
        OutputCapture out;
        print_wheel_chart();
        return out.text();
    }
};

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

TEST_F(Dispatcher, NoChartSwitchPrintsThePositionList) {
    EXPECT_EQ(charts(), small_chart_position_list());
    EXPECT_EQ(run_state.chart_printed, 1);
    // The default does not become the user's choice.
    EXPECT_EQ(settings.show_positions, 0);
}

TEST_F(Dispatcher, ChartsFollowEachOtherAfterABlankLine) {
    settings.show_positions = 1;
    settings.show_wheel = 1;
    const std::string wheel = wheel_text();
    EXPECT_EQ(charts(), small_chart_position_list() + "\n\n" + wheel);

    // Every chart of the full set, in order, the header once.
    settings.show_grid = settings.show_aspect_list = settings.show_midpoints = 1;
    // The position list and wheel switches are still on from above, so this run includes them too.
    settings.show_horizon = settings.show_space = settings.show_sectors = 1;
    settings.show_influences = settings.show_astro_graph = settings.show_calendar = 1;
    settings.show_day_search = settings.show_day_influence = settings.show_ephemeris = 1;
    const std::string all = charts();
    // The header names the horizon chart that comes later in the run.
    std::string list = small_chart_position_list();
    // The position list begins with the header, so the header's length is the offset just after
    // it, where the chart kind line belongs.
    list.insert(std::string(SMALL_CHART_HEADER).size(), "Local Horizon\n");
    const std::string start = list + "\n\n" + wheel + "\n\n";
    // Only the text up to the end of the wheel is compared exactly; the later charts are covered
    // by the header count alone.
    EXPECT_EQ(all.substr(0, start.size()), start);
    EXPECT_EQ(count_of(all, "Orrerium 5.41F chart for"), 1u);
}

TEST_F(Dispatcher, SectorChartAloneBringsTheHeader) {
    settings.show_sectors = 1;
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(charts().rfind(SMALL_CHART_HEADER, 0), 0u);

    // The sector switch stays on, so this covers both charts together, a run without the header.
    settings.show_wheel = 1;
    EXPECT_EQ(count_of(charts(), "Orrerium 5.41F chart for"), 0u);
}

TEST_F(Dispatcher, GridLeavesTheSmartCuspsSetting) {
    settings.smart_cusps = 1;
    settings.show_grid = settings.grid_configurations = 1;
    settings.show_aspect_list = settings.show_midpoints = 1;
    charts();
    EXPECT_EQ(settings.smart_cusps, 1);
    // Repeats the check for a comparison of two charts, with the grid and list switches still on.
    settings.relationship = -1;
    charts();
    EXPECT_EQ(settings.smart_cusps, 1);
}

// The two places are 94°45' apart, so the square is 4°45' wide. The grid must show it under either
// setting, while the list drops it when smart cusps are on.
TEST_F(Dispatcher, GridShowsTheCuspAspectsThatSmartCuspsDrop) {
    // The Sun at 26Sco30 squares the 2nd cusp at 1Pis15.
    for (int k = 21; k <= 32; k++) restrict[k] = 0;
    std::string grid[2], both[2];
    for (int smart = 0; smart <= 1; smart++) {
        // Fresh settings turn off the aspect list left on by the previous pass; restrict is a
        // separate global, so the cusps stay included.
        settings = UserSettings{};
        settings.smart_cusps = smart;
        settings.show_grid = 1;
        grid[smart] = charts();
        settings.show_aspect_list = 1;
        both[smart] = charts();
    }
    EXPECT_EQ(grid[1], grid[0]);
    for (int smart = 0; smart <= 1; smart++) {
        // An ASSERT, because the substr below is meaningful only if the grid text and two newlines
        // really come first.
        ASSERT_EQ(both[smart].rfind(grid[smart] + "\n\n", 0), 0u) << smart;
        const std::string list = both[smart].substr(grid[smart].size() + 2);
        EXPECT_EQ(list.find("2nd Cusp") != std::string::npos, smart == 0) << list;
        // Keeps the smart cusps case from passing merely because the list is empty.
        EXPECT_NE(list.find("Sun"), std::string::npos) << list;
    }
}

TEST_F(Dispatcher, TimeSpanTakesThePlaceOfThePositionList) {
    for (int mode : {4, 5}) {
        settings.relationship = mode;
        EXPECT_EQ(charts().find("Body        Locat."), std::string::npos) << mode;
    }
}

TEST_F(Dispatcher, HeaderFormsFollowNameAndPlace) {
    // A name moves the date to a second line, a place without a name moves to a second line
    // itself, and with neither everything fits on one line.
    struct Case {
        const char* name;
        const char* place;
        const char* expected;
    } cases[] = {
        {"Test Person", "Seattle", SMALL_CHART_HEADER},
        {"", "",
         "Orrerium 5.41F chart for Fri Nov 19, 1971 11:01am (ST -8:00 GMT) 122:20W 47:36N\n"},
        {"", "Seattle",
         "Orrerium 5.41F chart for Fri Nov 19, 1971 11:01am (ST -8:00 GMT)\nSeattle 122:20W 47:36N\n"},
        {"Test Person", "",
         "Orrerium 5.41F chart for Test Person\nFri Nov 19, 1971 11:01am (ST -8:00 GMT) 122:20W 47:36N\n"},
    };
    for (const auto& c : cases) {
        chart_main.name = c.name;
        chart_main.location = c.place;
        EXPECT_EQ(header(), c.expected) << c.name << "/" << c.place;
    }
}

TEST_F(Dispatcher, HeaderPrintsOncePerRun) {
    std::string first = header();
    OutputCapture out;
    // Called directly because header() would clear the printed mark and so print again.
    print_chart_header();
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(first, SMALL_CHART_HEADER);
}

TEST_F(Dispatcher, HeaderFormsOfTheChartKinds) {
    ChartInfo other;
    other.month = 1;
    other.day = 1;
    other.year = 2000;
    other.time = 12.0;
    other.daylight = 1.0;
    // The decimals are minutes, not fractions: -5.30 prints as +5:30. Negative longitude is east
    // and negative latitude south, so -77.12 prints as 77:12E.
    other.zone = -5.30;
    other.longitude = -77.12;
    other.latitude = -12.03;
    other.name = "Other";
    const std::string natal =
        "Fri Nov 19, 1971 11:01am (ST -8:00 GMT) Seattle 122:20W 47:36N\n";
    // Longitude degrees fill three columns, hence the two spaces before 77:12E.
    const std::string second = "Sat Jan  1, 2000 12:00pm (DT +5:30 GMT)  77:12E 12:03S\n";

    struct Case {
        const char* what;
        void (*set)();
        std::string expected;
    } cases[] = {
        {"no time or space", [] { chart_main.month = -1; }, "Orrerium 5.41F chart (No time or space)\n"},
        {"composite", [] { settings.relationship = 2; }, "Orrerium 5.41F chart (Composite)\n"},
        {"midpoint", [] { settings.relationship = 3; }, "Orrerium 5.41F chart (Time end space midpoint)\n"},
        {"dual", [] { settings.relationship = -1; },
         "Orrerium 5.41F  dual chart for Test Person\n" + natal + "and Other\n" + second},
        {"synastry", [] { settings.relationship = 1; },
         "Orrerium 5.41F synastry chart, houses for Test Person\n" + natal + "planets for Other\n" + second},
        {"transits", [] { settings.relationship = -4; settings.show_positions = 1; },
         SMALL_CHART_HEADER + std::string("Natal houses, transit planets for\n") + second},
        {"transits interpreted", [] { settings.relationship = -4; settings.interpret = 1; },
         SMALL_CHART_HEADER + std::string("Transits for\n") + second},
        {"progressions", [] { settings.relationship = -5; },
         SMALL_CHART_HEADER + std::string("Progressions for\n") + second},
        {"progressions by influence", [] { settings.relationship = -5; settings.show_influences = 1; },
         SMALL_CHART_HEADER + std::string("Natal houses, planets progressed to\n") + second},
        {"tri-wheel", [] { settings.relationship = -2; }, SMALL_CHART_HEADER},
        {"horizon", [] { settings.show_horizon = 1; }, SMALL_CHART_HEADER + std::string("Local Horizon\n")},
        {"prime vertical", [] { settings.show_horizon = settings.horizon_polar = 1; },
         SMALL_CHART_HEADER + std::string("Prime Vertical\n")},
    };
    for (const auto& c : cases) {
        // The first case overwrites the month in chart_main, so the record is saved here and put
        // back after each case.
        const ChartInfo main = chart_main;
        settings = UserSettings{};
        chart_slot2 = other;
        c.set();
        EXPECT_EQ(header(), c.expected) << c.what;
        chart_main = main;
    }

    // Transits by influence name the transit moment.
    settings = UserSettings{};
    settings.show_transit_influence = 1;
    chart_transit = other;
    EXPECT_EQ(header(), SMALL_CHART_HEADER + std::string("Transits for\n") + second);
}

TEST_F(Dispatcher, ProgressedChartShowsTheNatalDataFirst) {
    settings.progressed = 1;
    // The natal data must be copied before chart_main is cleared for the progressed date.
    chart_current = chart_main;
    chart_main = ChartInfo{};
    chart_main.month = 1;
    chart_main.day = 1;
    chart_main.year = 2000;
    chart_main.time = 12.0;
    EXPECT_EQ(header(), SMALL_CHART_HEADER + std::string("Chart progressed to\n") +
                            "Sat Jan  1, 2000 12:00pm (ST +0:00 GMT)   0:00W  0:00N\n");
    // Printing the natal data first must not leave it in chart_main.
    EXPECT_EQ(chart_main.year, 2000);
}

TEST_F(Dispatcher, FileOutputIsTheSameTextAsTheWindow) {
    window_state.recast = 0;  // keep the chart filled in by hand
    settings.show_positions = settings.show_wheel = 1;
    // Plain text, and ANSI colours, whose escape sequences belong to the file.
    for (int ansi : {0, 1}) {
        settings.ansi_level = ansi;
        // On the second pass the name still holds the first pass's file, which would divert the
        // window run.
        run_state.output_file_name.clear();
        std::string window;
        {
            OutputCapture out;
            run_chart();
            window = out.text();
        }
        const std::string path = temp_path("charts.txt");
        run_state.output_file_name = path;
        {
            OutputCapture out;
            run_chart();
            EXPECT_EQ(out.text(), "") << ansi;
        }
        EXPECT_EQ(read_file(path), window) << ansi;
        // Two empty texts would also compare equal.
        EXPECT_FALSE(window.empty());
        EXPECT_EQ(window.find('\x1b') != std::string::npos, ansi == 1);
        std::remove(path.c_str());
    }
}

TEST_F(Dispatcher, DegreeSignIsWrittenAsUtf8) {
    settings.special_chars = 1;
    const std::string text = header();
    // The literal is split because a hex escape takes in all hex digits that follow, so the 2 of
    // 20W would otherwise join \xB0.
    EXPECT_NE(text.find("122\xC2\xB0" "20W 47\xC2\xB0" "36N"), std::string::npos) << text;
}

TEST_F(Dispatcher, ControlCharactersInNamesAreLeftOut) {
    chart_main.name = "Test\x1b[2J Person\r";
    chart_main.location = "Seattle\n";
    // Only the escape, carriage return and newline characters go; the printable [2J after the
    // escape stays.
    EXPECT_EQ(header(), "Orrerium 5.41F chart for Test[2J Person\n"
                        "Fri Nov 19, 1971 11:01am (ST -8:00 GMT) Seattle 122:20W 47:36N\n");
}

}  // namespace
