// The almanac's risings and settings of the horizon search (_Zda): the
// Sun's upper limb with the standard refraction against swetest -rise
// (tests/data/swetest_sun_rise.txt, written by
// scripts/capture_swetest_sun_rise.py) at four places, and the twilights
// against values worked out by hand.
// Program tests: they set the records, start from reset_all() and read
// what the search prints, so they link the whole program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/records.h"
#include "output_capture.h"
#include "search/horizon_events.h"
#include "search_fixture.h"

namespace {

// Seconds (epoch of Julian day numbers) printed with seconds at the start
// of a horizon event line, moved by the zone (hours west) to UT; -1 if none.
double printed_ut_seconds(const std::string& line, double zone) {
    int month, day, year, hour, minute, second;
    char half;
    if (sscanf(line.c_str() + 6, "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute,
               &second, &half) != 7)
        return -1.0;
    if (hour == 12) hour = 0;
    if (half == 'p') hour += 12;
    return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 + second +
           zone * 3600.0;
}

double iso_seconds(const std::string& text) {
    int year, month, day, hour, minute;
    double second;
    sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
    return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

// The Sun's horizon events of the local day, seconds shown.
std::vector<std::string> sun_events(double east, double latitude, int zone, int month, int day,
                                    int year, bool almanac) {
    reset_all();
    set_search_chart(month, day, year, 12.0, zone, decimal_to_packed(-east),
                     decimal_to_packed(latitude));
    list_only(restrict, {OBJ_SUN});
    settings.show_seconds = 1;
    settings.horizon_almanac = almanac ? 1 : 0;
    OutputCapture out;
    search_horizon_events();
    return lines_of(out.text());
}

double moment_of(const std::vector<std::string>& lines, const char* what, double zone) {
    for (const std::string& line : lines)
        if (line.find(what) != std::string::npos) return printed_ut_seconds(line, zone) + 0.5;
    return -1.0;
}

TEST(Almanac, TheSunsRiseAndSetAgreeWithTheLibraryProgramAtFourPlaces) {
    std::ifstream in(ORRERIUM_TEST_DATA_DIR "/swetest_sun_rise.txt");
    int places = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        double east, latitude;
        int zone, month, day, year;
        std::string rise, set;
        f >> east >> latitude >> zone >> month >> day >> year >> rise >> set;
        const auto lines = sun_events(east, latitude, zone, month, day, year, true);
        EXPECT_LT(std::fabs(moment_of(lines, "rises", zone) - iso_seconds(rise)), 10.0) << line;
        EXPECT_LT(std::fabs(moment_of(lines, "sets", zone) - iso_seconds(set)), 10.0) << line;
        // The default stays the geometric centre crossing: later rising and
        // earlier setting, by minutes.
        const auto geometric = sun_events(east, latitude, zone, month, day, year, false);
        EXPECT_GT(moment_of(geometric, "rises", zone) - iso_seconds(rise), 120.0) << line;
        EXPECT_LT(moment_of(geometric, "sets", zone) - iso_seconds(set), -120.0) << line;
        EXPECT_EQ(moment_of(geometric, "dawn", zone), -1.0);
        places++;
    }
    EXPECT_EQ(places, 4);
}

// At the equator at the equinox the Sun's altitude falls and rises with its
// hour angle, 15 degrees an hour: its centre stands 6, 12 and 18 degrees
// below the horizon 24, 48 and 72 minutes before it reaches the horizon
// (in the morning) and as long after (in the evening).
TEST(Almanac, TwilightsAtTheEquatorAtTheEquinox) {
    const auto almanac = sun_events(-78.47, 0.0, 5, 3, 20, 2026, true);
    const auto geometric = sun_events(-78.47, 0.0, 5, 3, 20, 2026, false);
    const double rise = moment_of(geometric, "rises", 5), set = moment_of(geometric, "sets", 5);
    ASSERT_GT(rise, 0.0);
    ASSERT_GT(set, 0.0);
    const char* dawn[] = {"civil dawn", "nautical dawn", "astronomical dawn"};
    const char* dusk[] = {"civil dusk", "nautical dusk", "astronomical dusk"};
    for (int n = 0; n < 3; n++) {
        EXPECT_NEAR(rise - moment_of(almanac, dawn[n], 5), 24.0 * 60.0 * (n + 1), 30.0) << dawn[n];
        EXPECT_NEAR(moment_of(almanac, dusk[n], 5) - set, 24.0 * 60.0 * (n + 1), 30.0) << dusk[n];
    }
}

}  // namespace
