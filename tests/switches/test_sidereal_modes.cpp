// The named sidereal zodiacs: _s takes a mode's name (or "mN"), and the
// Sun's sidereal longitude under it agrees with swetest -sidN (captured in
// tests/data/swetest_sidereal.txt by scripts/capture_swetest_sidereal.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/records_adapter.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "astro/sidereal_modes.h"
#include "core/records.h"
#include "charts/header.h"
#include "output_capture.h"
#include "switches/command_line.h"

namespace {

int run(const char* line) {
    std::vector<std::string> items;
    split_line(line, items);
    return process_switches(items);
}

TEST(SiderealModes, TheSunUnderNamedModesAgreesWithTheLibraryProgram) {
    std::ifstream in(ORRERIUM_TEST_DATA_DIR "/swetest_sidereal.txt");
    int cases = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string x; std::getline(fields, x, '|');) f.push_back(x);
        ASSERT_EQ(f.size(), 5u) << line;
        reset_all();
        int day, month, year, hour, minute;
        sscanf(f[2].c_str(), "%d.%d.%d", &day, &month, &year);
        sscanf(f[3].c_str(), "%d:%d", &hour, &minute);
        const std::string switches = "=s \"" + f[1] + "\"";
        ASSERT_EQ(run(switches.c_str()), 1) << switches;
        EXPECT_EQ(settings.sidereal, 1);
        EXPECT_EQ(settings.sidereal_mode, std::stoi(f[0])) << f[1];
        ChartInfo c;
        c.month = month;
        c.day = day;
        c.year = year;
        c.time = hour + minute / 100.0;
        c.latitude = 51.30;
        chart_main = chart_current = c;
        cast_chart();
        const double expected = std::stod(f[4]);
        double error = std::fabs(chart_positions.longitude[OBJ_SUN] - expected);
        if (error > 180.0) error = 360.0 - error;
        EXPECT_LT(error * 3600.0, 1.0) << line;
        cases++;
    }
    EXPECT_GE(cases, 15);
}

TEST(SiderealModes, NamesAndNumbersAreFoundAndOffsetsStayOffsets) {
    reset_all();
    EXPECT_EQ(find_sidereal_mode("Lahiri", false), 1);
    EXPECT_EQ(find_sidereal_mode("galact center 0 sag", false), 17);
    EXPECT_EQ(find_sidereal_mode("m46", false), 46);
    EXPECT_EQ(find_sidereal_mode("m47", false), -1);
    EXPECT_EQ(find_sidereal_mode("3", false), -1);
    EXPECT_EQ(find_sidereal_mode("3", true), 3);
    EXPECT_EQ(find_sidereal_mode("Lahir", false), -1);
    EXPECT_EQ(sidereal_mode_name(5), "Krishnamurti");
    EXPECT_EQ(sidereal_mode_name(sidereal_mode_count()), "");
    // The offset form keeps the program's own zodiac, with the offset.
    ASSERT_EQ(run("=s m3"), 1);
    EXPECT_EQ(settings.sidereal_mode, 3);
    ASSERT_EQ(run("=s 2.5"), 1);
    EXPECT_EQ(settings.sidereal_mode, -1);
    EXPECT_DOUBLE_EQ(settings.zodiac_offset, 2.5);
    // A word that names no mode is left for the next switch.
    reset_all();
    EXPECT_EQ(run("=s Nowhere"), 0);
    EXPECT_EQ(settings.sidereal_mode, -1);
}

// The header names a zodiac of the library; the program's own keeps its
// header as it was.
TEST(SiderealModes, TheHeaderNamesTheLibraryZodiac) {
    for (const char* line : {"=s Krishnamurti", "=s"}) {
        reset_all();
        ASSERT_EQ(run(line), 1);
        ChartInfo c;
        c.month = 3;
        c.day = 20;
        c.year = 2026;
        chart_main = chart_current = c;
        OutputCapture out;
        print_chart_header();
        const bool named = out.text().find("\nSidereal zodiac: Krishnamurti\n") != std::string::npos;
        EXPECT_EQ(named, settings.sidereal_mode == 5) << out.text();
        EXPECT_EQ(out.text().find("Sidereal zodiac") != std::string::npos, named);
    }
}

}  // namespace
