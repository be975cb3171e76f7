// Exact event times of whole-year searches at their coarsest steps against
// moments found by bisection on swetest positions (tests/data/
// swetest_events.txt, written by scripts/capture_swetest_events.py): every
// event the reference has is listed once, its printed second within a few
// seconds of the reference, whatever the step.
// Program tests: they set the records, start from reset_all() and read
// what the search prints, so they link the whole program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/records_adapter.h"
#include "astro/cast.h"
#include "core/records.h"
#include "output_capture.h"
#include "search/day_events.h"
#include "search/transits.h"
#include "search_fixture.h"

namespace {

// Seconds since the epoch of Julian day numbers of "YYYY-MM-DDTHH:MM:SS.ssZ".
double iso_seconds(const std::string& text) {
    int year, month, day, hour, minute;
    double second;
    sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
    return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

// The moment printed with seconds at the start of a line ("(Fri)  3/20/2026
// 2:45:57pm" or " 3/20/2026  2:45:57pm"), or -1.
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

// The reference moments of each group, with the year of each.
std::map<std::string, std::vector<double>> references() {
    std::map<std::string, std::vector<double>> groups;
    std::ifstream in(ORRERIUM_TEST_DATA_DIR "/swetest_events.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string group, moment;
        fields >> group >> moment;
        groups[group].push_back(iso_seconds(moment));
    }
    return groups;
}

// A year's daily search at one step a day (_dy) at Greenwich, seconds shown.
std::string day_year(int year, std::vector<int> objects) {
    set_search_chart(1, 1, year, 0.0, 0.0, 0.0, 51.30);
    list_only(restrict, objects);
    settings.show_day_search = settings.search_long_span = 1;
    settings.span_count = 1;
    settings.show_seconds = 1;
    chart_transit.month = 0;
    OutputCapture out;
    search_day_events(0);
    return out.text();
}

// A year of transits (_ty 2026, the default 48 steps a month) to the chart
// of 11/19/1971 11:01am at 122W20 47N36, in UT, seconds shown.
std::string transit_year(std::vector<int> natal, std::vector<int> transiting) {
    set_search_chart(11, 19, 1971, 11.01, 8.0, 122.20, 47.36);
    list_only(restrict, natal);
    cast_chart();
    list_only(restrict_transit, transiting);
    chart_transit = chart_main;
    chart_transit.month = 0;
    chart_transit.year = 2026;
    chart_transit.zone = 0.0;
    settings.show_transit_search = 1;
    settings.show_seconds = 1;
    OutputCapture out;
    search_transits(0);
    return out.text();
}

// Every reference is matched by one printed event within `seconds`, and
// there are as many printed events as references.
void expect_matched(const std::string& what, const std::vector<double>& reference,
                    const std::string& text, double seconds) {
    std::vector<double> printed;
    for (const std::string& line : lines_of(text)) {
        const double t = printed_seconds(line);
        if (t >= 0.0) printed.push_back(t);
    }
    EXPECT_EQ(printed.size(), reference.size()) << what << "\n" << text;
    double worst = 0.0;
    for (double r : reference) {
        double nearest = 1e18;
        for (double p : printed)
            if (std::fabs(p - r) < std::fabs(nearest)) nearest = p - r;
        // A printed second is cut off: the event lies in [p, p + 1).
        const double error = nearest > 0.0 ? nearest : std::fmax(0.0, -nearest - 1.0);
        worst = std::fmax(worst, std::fabs(error));
        EXPECT_LE(std::fabs(error), seconds) << what << " reference " << r << "\n" << text;
    }
    ::testing::Test::RecordProperty(what + "_worst_seconds", std::to_string(worst));
}

class ExactEvents : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    std::map<std::string, std::vector<double>> groups = references();
};

// The references of a group within one calendar year.
std::vector<double> in_year(const std::vector<double>& all, int year) {
    const double start = julian_day_number(1, 1, year) * 86400.0;
    const double end = julian_day_number(1, 1, year + 1) * 86400.0;
    std::vector<double> r;
    for (double t : all)
        if (t >= start && t < end) r.push_back(t);
    return r;
}

TEST_F(ExactEvents, SunIngressesOverFourCenturies) {
    for (int year : {1850, 2026, 2250}) {
        reset_all();
        const auto expected = in_year(groups["ingress"], year);
        ASSERT_EQ(expected.size(), 12u);
        expect_matched("ingress " + std::to_string(year), expected, day_year(year, {OBJ_SUN}), 3.0);
    }
}

TEST_F(ExactEvents, MoonQuartersOfAYearAtOneStepADay) {
    settings.aspect_count = 3;  // conjunction, opposition, square
    settings.restrict_sign_changes = settings.restrict_direction_changes = 1;
    ASSERT_EQ(groups["quarter"].size(), 50u);
    expect_matched("quarter", groups["quarter"], day_year(2026, {OBJ_SUN, OBJ_MOON}), 3.0);
}

TEST_F(ExactEvents, StationsOfAYear) {
    settings.aspect_count = 0;
    settings.restrict_sign_changes = 1;
    expect_matched("station", groups["station"], day_year(2026, {3, 5, 6, 7}), 3.0);
}

TEST_F(ExactEvents, PlanetAspectsOfAYear) {
    settings.restrict_sign_changes = settings.restrict_direction_changes = 1;
    expect_matched("aspect", groups["aspect"], day_year(2026, {4, 5, 6, 7}), 3.0);
}

TEST_F(ExactEvents, ParallelsOfSlowPairsWithTheTrueObliquity) {
    settings.aspects_parallel = 1;
    expect_matched("parallel", groups["parallel"], day_year(2026, {5, 6, 7, 8, 9, 10}), 3.0);
}

TEST_F(ExactEvents, TransitsAtTheDefaultSteps) {
    expect_matched("transit", groups["transit"],
                   transit_year({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {6, 7, 8, 9, 10}), 3.0);
}

TEST_F(ExactEvents, SolarAndLunarReturns) {
    run_state.return_search = 1;
    const std::string text = transit_year({1, 2}, {1, 2});
    expect_matched("return", groups["return"], text, 3.0);
    EXPECT_NE(text.find("(Solar Return)"), std::string::npos);
}

}  // namespace
