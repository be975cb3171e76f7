// The horizon search called directly: the Sun's almanac rise and set
// against swetest -rise (tests/data/swetest_sun_rise.txt, written by
// scripts/capture_swetest_sun_rise.py), with the chart's sidereal zodiac and
// equatorial positions on, which the search leaves aside for its own casts
// and leaves as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "search/horizon_events.h"

namespace {

double iso_seconds(const std::string& text) {
    int year, month, day, hour, minute;
    double second;
    sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
    return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

// UT seconds of the first line holding `what`, printed with seconds after
// "(Day) " on a clock `zone` hours west of UT; -1 when there is none.
double printed_ut_seconds(const std::string& text, const char* what, int zone) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(what) == std::string::npos) continue;
        int month, day, year, hour, minute, second;
        char half;
        if (sscanf(line.c_str() + 6, "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute,
                   &second, &half) != 7)
            return -1.0;
        if (hour == 12) hour = 0;
        if (half == 'p') hour += 12;
        return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 +
               second + 0.5 + zone * 3600.0;
    }
    return -1.0;
}

}  // namespace

TEST(HorizonEventsDirect, TheSunsAlmanacRiseAndSetAgreeWithTheLibraryProgram) {
    std::ifstream in(ORRERIUM_TEST_DATA_DIR "/swetest_sun_rise.txt");
    int places = 0;
    for (std::string row; std::getline(in, row);) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream f(row);
        double east, latitude;
        int zone, month, day, year;
        std::string rise, set;
        f >> east >> latitude >> zone >> month >> day >> year >> rise >> set;
        reset_records();
        reset_vocabulary();
        ChartInfo chart;
        chart.month = month;
        chart.day = day;
        chart.year = year;
        chart.time = 12.0;
        chart.zone = zone;
        chart.longitude = decimal_to_packed(-east);
        chart.latitude = decimal_to_packed(latitude);
        chart_main = chart_current = chart;
        restrict.fill(1);
        restrict[OBJ_SUN] = 0;
        settings.show_seconds = settings.horizon_almanac = 1;
        settings.sidereal = settings.equator_positions = 1;
        FILE* out = tmpfile();
        run_state.output = out;
        search_horizon_events();
        run_state.output = nullptr;
        std::string text(static_cast<size_t>(ftell(out)), '\0');
        rewind(out);
        ASSERT_EQ(fread(text.data(), 1, text.size(), out), text.size());
        fclose(out);
        EXPECT_LT(std::fabs(printed_ut_seconds(text, "rises", zone) - iso_seconds(rise)), 10.0) << row;
        EXPECT_LT(std::fabs(printed_ut_seconds(text, "sets", zone) - iso_seconds(set)), 10.0) << row;
        EXPECT_EQ(settings.sidereal, 1);
        EXPECT_EQ(settings.equator_positions, 1);
        EXPECT_EQ(chart_current.time, chart.time);
        places++;
    }
    EXPECT_EQ(places, 4);
}
