#include <gtest/gtest.h>

#include "search/search_cost.h"

// The estimate grows with the casts, the bodies and the stars, and a year
// outside the ephemeris files (1800 to 2399) costs more than one inside.
TEST(SearchCost, TheEstimateFollowsTheWork) {
    SearchWork inside;
    inside.first_year = 2000;
    inside.years = 100;
    inside.casts_per_year = 366;
    inside.bodies = 15;
    SearchWork outside = inside;
    outside.first_year = 2400;
    SearchWork straddling = inside;
    straddling.first_year = 2350;  // 50 years each side
    SearchWork stars = inside;
    stars.stars = 50;
    const double in = search_seconds(inside), out = search_seconds(outside);
    EXPECT_GT(out, 2.5 * in);
    EXPECT_NEAR(search_seconds(straddling), (in + out) / 2, 1e-9);
    EXPECT_GT(search_seconds(stars), 2.5 * in);
    SearchWork doubled = inside;
    doubled.years = 200;
    EXPECT_NEAR(search_seconds(doubled), 2 * in, 1e-9);
    // A year before the files costs as one after them.
    SearchWork before = outside;
    before.first_year = 1000;
    EXPECT_NEAR(search_seconds(before), out, 1e-9);
}

// The events found add the casts that refine them: a year of the day
// search with the default bodies and aspects (562 comparisons, some 2400
// events) measures 3.7 times its unrefined cost; the estimate errs long.
TEST(SearchCost, TheRefinedEventsAddTheirCasts) {
    SearchWork steps;
    steps.first_year = 2026;
    steps.casts_per_year = 367;
    steps.bodies = 15;
    steps.comparisons = 562;
    SearchWork refined = steps;
    refined.events_per_year = 562 * DAY_EVENTS_PER_COMPARISON * 366;
    const double ratio = search_seconds(refined) / search_seconds(steps);
    EXPECT_GT(ratio, 3.7);
    EXPECT_LT(ratio, 8.0);
    SearchWork outside = refined;
    outside.first_year = 2500;
    EXPECT_GT(search_seconds(outside) - search_seconds(steps) * search_seconds(outside) / search_seconds(refined), 0.0);
}

TEST(SearchCost, CountsTheObjectsACastComputes) {
    std::array<int, OBJECT_COUNT> restricted{};
    restricted.fill(1);
    int bodies = -1, stars = -1;
    count_cast_objects(restricted, false, &bodies, &stars);
    EXPECT_EQ(bodies, 2);  // the Sun and the Moon are always cast
    EXPECT_EQ(stars, 0);
    restricted[OBJ_VESTA] = 0;
    restricted[OBJ_URANIAN_FIRST] = 0;
    restricted[OBJ_STAR_FIRST] = restricted[OBJ_STAR_LAST] = 0;
    count_cast_objects(restricted, false, &bodies, &stars);
    EXPECT_EQ(bodies, 3);
    EXPECT_EQ(stars, 2);
    count_cast_objects(restricted, true, &bodies, &stars);
    EXPECT_EQ(bodies, 4);
}
