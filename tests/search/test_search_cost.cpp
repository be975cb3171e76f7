#include <gtest/gtest.h>

#include <string>

#include "output_capture.h"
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

// The transit searches count the casts that refine their events as the day
// search does: a year of transits with the default chart and steps (1500
// comparisons, 49 casts a month, some 860 events) measures 1.3 times its
// unrefined cost in the benchmark; the estimate errs long.  Returns try
// each natal object against itself alone, and progressed objects move in a
// year as transits do in a day.
TEST(SearchCost, TheTransitSearchesCountTheirRefinedEvents) {
    SearchWork steps;
    steps.first_year = 2026;
    steps.casts_per_year = 12 * 49;
    steps.bodies = 15;
    steps.comparisons = 20 * 15 * 5;
    SearchWork refined = steps;
    refined.events_per_year = transit_events_per_year(steps, 20, false, false);
    EXPECT_GE(refined.events_per_year, 904);  // the most events found in a year
    const double ratio = search_seconds(refined) / search_seconds(steps);
    EXPECT_GT(ratio, 1.3);
    EXPECT_LT(ratio, 4.0);

    SearchWork returns = steps;
    returns.events_per_year = transit_events_per_year(steps, 20, true, false);
    EXPECT_NEAR(returns.events_per_year, 15 * TRANSIT_EVENTS_PER_COMPARISON, 1e-9);
    SearchWork progressed = steps;
    progressed.events_per_year = transit_events_per_year(steps, 20, false, true);
    EXPECT_NEAR(progressed.events_per_year * 365.25, refined.events_per_year, 1e-9);
    EXPECT_LT(search_seconds(returns), search_seconds(refined));
    EXPECT_GT(search_seconds(progressed), search_seconds(steps));

    // Four hundred years of transits to eighty natal objects from twenty
    // bodies in all eighteen aspects pass on their steps alone (some 95 s),
    // and are refused once their refined events are counted.
    SearchWork many;
    many.first_year = 2000;
    many.years = 400;
    many.casts_per_year = 12 * 49;
    many.bodies = 20;
    many.comparisons = 80.0 * 20 * 18;
    EXPECT_TRUE(search_work_allowed(many));
    many.events_per_year = transit_events_per_year(many, 80, false, false);
    MessageCapture boxes;
    EXPECT_FALSE(search_work_allowed(many));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].rfind("Orrerium Error|This search of 400 years would cast 235200 charts", 0), 0u)
        << boxes.messages[0];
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
