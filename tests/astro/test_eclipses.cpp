// Eclipses against swetest's own lists (tests/data/swetest_eclipses.txt,
// written by scripts/capture_swetest_eclipses.py): every solar and lunar
// eclipse of 1990-2030 with its kind, greatest moment, magnitude and saros,
// and those seen from London with the greatest phase seen there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/eclipses.h"

namespace {

// Checks computed eclipses against a reference list by pairing the two by index. Rows are read
// from the text file, filtered by scope and sorted by time, while the library computes its own
// list for the same years. Because pairing is by position, both lists must run in time order, and
// their sizes are asserted equal before either is indexed.
struct Reference {
    std::string scope, body, kind;
    double jd = 0.0;  // UT
    double magnitude = 0.0;
    std::string saros;
};

// The day number counts from noon, so 0.5 is taken off to reach midnight before the time is added:
// 18:00 adds 0.75 of a day.
double iso_jd(const std::string& text) {
    int year, month, day, hour, minute;
    double second;
    sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lfZ", &year, &month, &day, &hour, &minute, &second);
    return julian_day_number(month, day, year) - 0.5 + (hour + minute / 60.0 + second / 3600.0) / 24.0;
}

std::vector<Reference> references(const std::string& scope) {
    std::vector<Reference> list;
    // A file that fails to open yields an empty list, which the callers' fixed row counts then
    // reject.
    std::ifstream in(ORRERIUM_TEST_DATA_DIR "/swetest_eclipses.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        Reference r;
        std::string moment;
        // Fields are split at white space, so a kind must be a single word.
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
    // The end is midnight opening 1 January 2031, so all of 31 December 2030 is covered.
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
        // Times are in days; 86400 turns the gap into seconds, which must stay below one minute.
        EXPECT_LT(std::fabs(e.greatest - r.jd) * 86400.0, 60.0) << i << " " << r.jd;
        EXPECT_NEAR(e.magnitude, r.magnitude, 0.00051) << i << " " << r.jd;
        // Series and member are joined as the file writes them: 145 and 21 give "145/21".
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
        // For London rows the time is compared with the local greatest moment, not the global one.
        EXPECT_LT(std::fabs(seen[i].local_greatest - expected[i].jd) * 86400.0, 60.0)
            << i << " " << expected[i].jd;
        EXPECT_NEAR(seen[i].local_magnitude, expected[i].magnitude, 0.00051) << expected[i].jd;
    }
}

}  // namespace
