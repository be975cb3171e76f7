// Eclipses against swetest's own lists (tests/data/swetest_eclipses.txt,
// written by scripts/capture_swetest_eclipses.py): every solar and lunar
// eclipse of 1990-2030 with its kind, greatest moment, magnitude and saros,
// and those seen from London with the greatest phase seen there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/reset.h"
#include "astro/calendar.h"
#include "astro/eclipses.h"
#include "core/records.h"
#include "output_capture.h"
#include "search/day_events.h"
#include "search/eclipses.h"
#include "search_fixture.h"

namespace {

struct Reference {
    std::string scope, body, kind;
    double jd = 0.0;  // UT
    double magnitude = 0.0;
    std::string saros;
};

double iso_jd(const std::string& text) {
    int year, month, day, hour, minute;
    double second;
    sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
    return julian_day_number(month, day, year) - 0.5 + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

std::vector<Reference> references(const std::string& scope) {
    std::vector<Reference> list;
    std::ifstream in(ORRERIUM_TEST_DATA_DIR "/swetest_eclipses.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Reference r;
        std::string moment;
        f >> r.scope >> r.body >> r.kind >> moment >> r.magnitude >> r.saros;
        r.jd = iso_jd(moment);
        if (r.scope == scope) list.push_back(r);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Reference& a, const Reference& b) { return a.jd < b.jd; });
    return list;
}

constexpr double LONDON_EAST = -0.1, LONDON_NORTH = 51.5;

std::vector<Eclipse> eclipses_1990_to_2030() {
    reset_all();
    return eclipses_between(julian_day_number(1, 1, 1990) - 0.5, julian_day_number(1, 1, 2031) - 0.5,
                            LONDON_EAST, LONDON_NORTH, 0.0, true, true);
}

TEST(Eclipses, EveryEclipseOf1990To2030WithKindTimeMagnitudeAndSaros) {
    const std::vector<Reference> expected = references("global");
    ASSERT_EQ(expected.size(), 185u);
    const std::vector<Eclipse> found = eclipses_1990_to_2030();
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); i++) {
        const Eclipse& e = found[i];
        const Reference& r = expected[i];
        EXPECT_EQ(e.solar ? "solar" : "lunar", r.body) << i;
        EXPECT_EQ(eclipse_kind_name(e.kind), r.kind) << i << " " << r.jd;
        EXPECT_LT(std::fabs(e.greatest - r.jd) * 86400.0, 60.0) << i << " " << r.jd;
        EXPECT_NEAR(e.magnitude, r.magnitude, 0.00051) << i << " " << r.jd;
        EXPECT_EQ(std::to_string(e.saros) + "/" + std::to_string(e.saros_member), r.saros) << r.jd;
    }
}

TEST(Eclipses, ThoseSeenFromLondonWithTheirGreatestPhaseThere) {
    const std::vector<Reference> expected = references("london");
    ASSERT_EQ(expected.size(), 83u);
    std::vector<Eclipse> seen;
    for (const Eclipse& e : eclipses_1990_to_2030())
        if (e.seen) seen.push_back(e);
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); i++) {
        EXPECT_EQ(seen[i].solar ? "solar" : "lunar", expected[i].body) << i;
        EXPECT_LT(std::fabs(seen[i].local_greatest - expected[i].jd) * 86400.0, 60.0)
            << i << " " << expected[i].jd;
        EXPECT_NEAR(seen[i].local_magnitude, expected[i].magnitude, 0.00051) << expected[i].jd;
    }
}

// The listing of a year on the chart's clock (New York, 5 hours west).
TEST(Eclipses, TheListingOfAYearOnTheChartsClock) {
    reset_all();
    set_search_chart(1, 1, 2024, 12.0, 5.0, 74.0, 40.43);
    settings.eclipse_years = 1;
    OutputCapture out;
    search_eclipses();
    const auto lines = lines_of(out.text());
    ASSERT_EQ(lines.size(), 4u) << out.text();
    // swetest: total solar 8.04.2024 18:17:20.4 UT, magnitude 1.0575, saros
    // 139/30; from 74W 40.43N the greatest phase at 19:25:56.
    EXPECT_EQ(lines[1].rfind("(Mon)  4/ 8/2024  1:17pm Total solar eclipse, magnitude 1.05", 0), 0u)
        << lines[1];
    EXPECT_NE(lines[1].find("saros 139/30; here 0.9"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" at  2:2"), std::string::npos) << lines[1];
}

// With _Ee the daily search's month listing puts the eclipse among the
// events, in time order: the greatest eclipse (1:17pm) just before the New Moon
// (1:20pm, 18:20:57 UT by swetest).
TEST(Eclipses, TheMonthOfTheDailySearchShowsItsEclipses) {
    reset_all();
    set_search_chart(4, 1, 2024, 12.0, 5.0, 74.0, 40.43);
    list_only(restrict, {OBJ_SUN, OBJ_MOON});
    settings.show_day_search = settings.search_long_span = settings.show_eclipses = 1;
    chart_transit.month = 4;
    OutputCapture out;
    search_day_events(0);
    const auto lines = lines_of(out.text());
    int eclipses = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].find("eclipse") == std::string::npos) continue;
        eclipses++;
        EXPECT_EQ(lines[i].rfind("(Mon)  4/ 8/2024  1:17pm Total solar eclipse", 0), 0u) << lines[i];
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].rfind("(Mon)  4/ 8/2024  1:20pm", 0), 0u) << lines[i + 1];
        EXPECT_NE(lines[i + 1].find("(New Moon)"), std::string::npos) << lines[i + 1];
    }
    // The penumbral lunar eclipse of 3/25 and the partial of 9/18 lie
    // outside April.
    EXPECT_EQ(eclipses, 1) << out.text();
}

}  // namespace
