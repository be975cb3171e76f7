// The eclipse listings as the program prints them: a year on the chart's
// clock and the eclipses among the daily search's events, against
// swetest's moments.  Program tests: they set the records and start from
// reset_all(), so they link the whole program.  The eclipses themselves
// are checked against swetest's lists in tests/astro/test_eclipses.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/reset.h"
#include "core/records.h"
#include "output_capture.h"
#include "search/day_events.h"
#include "search/eclipses.h"
#include "search_fixture.h"

namespace {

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
