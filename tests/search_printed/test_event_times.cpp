// Event times of the searches against moments found with swetest (the
// ephemeris library's own command-line program, same data files): each
// reference was found once by bisection on swetest longitudes, speeds or
// altitudes and is kept here.  The searches print truncated minutes, so a
// printed minute m is right when the event lies in (m - 1 min, m + 2 min):
// one minute of error and the minute cut off by the truncation.
// Program tests: they set the records, start from reset_all() and read
// what the search prints, so they link the whole program.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/cast.h"
#include "astro/records_adapter.h"
#include "core/records.h"
#include "output_capture.h"
#include "program_run.h"
#include "search/day_events.h"
#include "search/horizon_events.h"
#include "search/transits.h"
#include "search_fixture.h"

namespace {

struct EventCase {
    const char* what;
    int search;  // 'd' a month of the daily search, 't' a month of transits
    int month, year;
    std::vector<int> objects;  // listed (transits: the transiting objects)
    const char* line_part;     // text of the event's line
    const char* reference;     // UT found with swetest
};

// Errors measured with the exact (untruncated) times of the searches:
// Sun 0.01 s, Mars 0.01 s, Mercury 0.02 s, Sun-Moon 0.07 s, Jupiter 12 s;
// worst 12 seconds (Jupiter, a slow body timed across 15-hour steps).
const EventCase EVENT_CASES[] = {
    {"Sun enters Aries", 'd', 3, 2026, {1}, "    Sun (Pis) --> Aries (Vernal Equinox)",
     "2026-03-20 14:45:57.75"},
    {"Mars enters Aquarius", 'd', 1, 2026, {5}, "   Mars (Cap) --> Aquarius",
     "2026-01-23 09:16:45.48"},
    {"Mercury turns retrograde", 'd', 2, 2026, {3}, "Mercury <Pis> S/R",
     "2026-02-26 06:48:10.02"},
    {"Sun opposite the Moon", 'd', 3, 2026, {1, 2}, "Opp", "2026-03-03 11:37:54.04"},
    // The natal Sun of 11/19/1971 19:01 UT stands at 236.7917513 (swetest).
    {"Jupiter trine the natal Sun", 't', 6, 2026, {6}, "trans Jupiter (Can) Tri natal (Sco) Sun",
     "2026-06-14 21:11:15.48"},
};

class EventTimes : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventTimes, FoundWithinAMinuteOfTheReference) {
    const EventCase& c = GetParam();
    reset_all();
    OutputCapture out;
    if (c.search == 'd') {
        // _dm: every day of the chart's month at UT, the default 48 steps.
        set_search_chart(c.month, 1, c.year, 0.0, 0.0, 0.0, 51.3);
        list_only(restrict, c.objects);
        settings.show_day_search = settings.search_long_span = 1;
        chart_transit.month = 1;
        search_day_events(0);
    } else {
        set_search_chart(11, 19, 1971, 11.01, 8.0, 122.20, 47.36);
        list_only(restrict, {1});
        cast_chart();
        list_only(restrict_transit, c.objects);
        chart_transit = chart_main;
        chart_transit.month = c.month;
        chart_transit.year = c.year;
        chart_transit.zone = 0.0;
        settings.show_transit_search = 1;
        search_transits(0);
    }
    int found = 0;
    for (const std::string& line : lines_of(out.text())) {
        if (line.find(c.line_part) == std::string::npos) continue;
        if (c.search == 'd' && c.objects.size() == 2 && line.find("(Full Moon)") == std::string::npos)
            continue;
        found++;
        const double printed = printed_minutes(line) * 60.0;
        const double reference = reference_seconds(c.reference, 0.0);
        EXPECT_GT(printed, reference - 120.0) << c.what << ": " << line;
        EXPECT_LT(printed, reference + 60.0) << c.what << ": " << line;
    }
    EXPECT_EQ(found, 1) << c.what << "\n" << out.text();
}

INSTANTIATE_TEST_SUITE_P(Swetest, EventTimes, ::testing::ValuesIn(EVENT_CASES));

// Mercury turned direct at 2:31am on 11/8/2000 (UT) and went back into
// Scorpio that evening, at 21:42:01 UT by swetest bisection (209.9997760
// at 21:42, 210.0000825 at 21:43).  The step of a day holds both the
// station and the sign change; in every listing the crossing is where it
// happened, and every listing runs in time order.
TEST(DaySearch, ASignChangeInTheStepOfAStationIsTimedWhereItHappened) {
    const std::vector<std::vector<std::string>> searches = {{"=dy"}, {"=dY", "3"}, {"=dm"}};
    for (const auto& search : searches) {
        std::vector<std::string> items = {"orrerium", "=z", "0", "=z0", "0", "=zl", "0:00E", "51:30N",
                                          "=qb", "11", "8", "2000", "12:00", "ST", "+0:00", "0:00E", "51:30N"};
        items.insert(items.end(), search.begin(), search.end());
        const std::string text = run_program_text(items);
        int crossings = 0, lines = 0;
        long previous = -1;
        for (const std::string& line : lines_of(text)) {
            const long minutes = printed_minutes(line);
            if (minutes < 0) continue;
            lines++;
            EXPECT_GE(minutes, previous) << search[0] << ": out of order: " << line;
            previous = minutes;
            if (line.find("Mercury") != std::string::npos && line.find("--> Scorpio") != std::string::npos &&
                line.find("11/ 8/2000") != std::string::npos) {
                crossings++;
                EXPECT_NE(line.find("11/ 8/2000  9:42pm Mercury"), std::string::npos) << line;
            }
        }
        EXPECT_GT(lines, 100) << search[0];
        EXPECT_EQ(crossings, 1) << search[0];
    }
}

struct HorizonCase {
    const char* what;
    int month, day, year;
    double zone, longitude, latitude;  // packed, as a chart stores them
    const char* object_and_kind;
    const char* reference;  // UT
};

// The Sun's risings and settings are those of swetest -rise -norefrac
// -disccenter (centre of the disc, no refraction), its culminations those
// of swetest -metr.  swetest -rise takes the Moon from the observer's
// place, which moves its risings by the parallax (6 to 13 minutes here),
// while these events are those of the geocentric Moon; so the Moon's
// risings and settings are the zeros of its geocentric altitude, found by
// bisection on swetest's right ascension, declination and ARMC; its
// culminations are swetest -metr's.  Errors measured with the exact times:
// culminations within 1 second, risings and settings within 7 seconds;
// worst 6.7 seconds (the Moon rising at 60N).
const HorizonCase HORIZON_CASES[] = {
    {"47.6N Sun nadir", 6, 21, 2026, 8.0, 122.20, 47.36, "Sun (Gem) nadirs", "2026-06-21 08:11:06.9"},
    {"47.6N Sun rise", 6, 21, 2026, 8.0, 122.20, 47.36, "Sun (Can) rises", "2026-06-21 12:17:47.6"},
    {"47.6N Sun zenith", 6, 21, 2026, 8.0, 122.20, 47.36, "Sun (Can) zeniths", "2026-06-21 20:11:13.5"},
    {"47.6N Sun set", 6, 21, 2026, 8.0, 122.20, 47.36, "Sun (Can) sets", "2026-06-22 04:04:38.6"},
    {"47.6N Moon nadir", 6, 21, 2026, 8.0, 122.20, 47.36, "Moon (Vir) nadirs", "2026-06-21 13:53:03.1"},
    {"47.6N Moon rise", 6, 21, 2026, 8.0, 122.20, 47.36, "Moon (Vir) rises", "2026-06-21 20:12:54.81"},
    {"47.6N Moon zenith", 6, 21, 2026, 8.0, 122.20, 47.36, "Moon (Lib) zeniths", "2026-06-22 02:14:25.1"},
    {"60N Sun nadir", 12, 21, 2026, -1.0, -10.45, 60.0, "Sun (Sag) nadirs", "2026-12-20 23:14:48.1"},
    {"60N Sun rise", 12, 21, 2026, -1.0, -10.45, 60.0, "Sun (Sag) rises", "2026-12-21 08:29:40.5"},
    {"60N Sun zenith", 12, 21, 2026, -1.0, -10.45, 60.0, "Sun (Sag) zeniths", "2026-12-21 11:15:03.0"},
    {"60N Sun set", 12, 21, 2026, -1.0, -10.45, 60.0, "Sun (Sag) sets", "2026-12-21 14:00:24.9"},
    {"60N Moon set", 12, 21, 2026, -1.0, -10.45, 60.0, "Moon (Tau) sets", "2026-12-21 05:23:45.13"},
    {"60N Moon nadir", 12, 21, 2026, -1.0, -10.45, 60.0, "Moon (Tau) nadirs", "2026-12-21 08:27:21.6"},
    {"60N Moon rise", 12, 21, 2026, -1.0, -10.45, 60.0, "Moon (Tau) rises", "2026-12-21 11:18:49.09"},
    {"60N Moon zenith", 12, 21, 2026, -1.0, -10.45, 60.0, "Moon (Tau) zeniths", "2026-12-21 20:57:48.8"},
};

class HorizonTimes : public ::testing::TestWithParam<HorizonCase> {};

TEST_P(HorizonTimes, FoundWithinAMinuteOfTheReference) {
    const HorizonCase& c = GetParam();
    reset_all();
    set_search_chart(c.month, c.day, c.year, 0.0, c.zone, c.longitude, c.latitude);
    list_only(restrict, {1, 2});
    OutputCapture out;
    search_horizon_events();
    int found = 0;
    for (const std::string& line : lines_of(out.text())) {
        if (line.find(c.object_and_kind) == std::string::npos) continue;
        found++;
        const double printed = printed_minutes(line) * 60.0;
        const double reference = reference_seconds(c.reference, c.zone);
        EXPECT_GT(printed, reference - 120.0) << c.what << ": " << line;
        EXPECT_LT(printed, reference + 60.0) << c.what << ": " << line;
    }
    EXPECT_EQ(found, 1) << c.what << "\n" << out.text();
}

INSTANTIATE_TEST_SUITE_P(Swetest, HorizonTimes, ::testing::ValuesIn(HORIZON_CASES));

}  // namespace

namespace {

// Seconds since the epoch of Julian day numbers of a moment printed with
// seconds ("(Sun)  6/21/2026  5:17:47am"), or -1.
double printed_seconds(const std::string& line) {
    const char* s = line.c_str();
    if (s[0] == '(') s += 6;
    int month, day, year, hour, minute, second;
    char half;
    if (sscanf(s, "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &hour, &minute, &second, &half) != 7)
        return -1.0;
    if (hour == 12) hour = 0;
    if (half == 'p') hour += 12;
    return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

// With seconds shown (_b0) each horizon event is found exactly: the printed
// second within a few seconds of the reference.
TEST_P(HorizonTimes, ExactToAFewSecondsWithSecondsShown) {
    const HorizonCase& c = GetParam();
    reset_all();
    set_search_chart(c.month, c.day, c.year, 0.0, c.zone, c.longitude, c.latitude);
    list_only(restrict, {1, 2});
    settings.show_seconds = 1;
    OutputCapture out;
    search_horizon_events();
    int found = 0;
    for (const std::string& line : lines_of(out.text())) {
        if (line.find(c.object_and_kind) == std::string::npos) continue;
        found++;
        const double error = printed_seconds(line) + 0.5 - reference_seconds(c.reference, c.zone);
        EXPECT_LT(std::fabs(error), 8.0) << c.what << ": " << line;
    }
    EXPECT_EQ(found, 1) << c.what << "\n" << out.text();
}

}  // namespace
