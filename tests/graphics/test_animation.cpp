/*
 * Drives animation_step through the global chart and graphics state and checks what it moves: the
 * date and time of chart_current, or the map rotation in a map mode. Because that state is shared,
 * the tests put it back with reset_all before they start and again when they end.
 */
#include <gtest/gtest.h>

#include "app/reset.h"
#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/window_state.h"
#include "graphics/animation.h"

namespace {

// Time is packed as hours.minutes, so 11.01 means 11:01. Fields not set here keep ChartInfo's
// defaults.
ChartInfo chart_at(int month, int day, int year, double time) {
    ChartInfo c;
    c.month = month;
    c.day = day;
    c.year = year;
    c.time = time;
    return c;
}

}  // namespace

TEST(Animation, StepsCarryThroughTheCalendar) {
    // Overflowing days carry on into the next month: 31 January 2001 plus one month is 31
    // February, three days past the 28th, hence 3 March. Years are plain sums, so 2000 - 2001
    // gives -1.
    struct Case {
        const char* what;
        ChartInfo start;
        int kind, amount;
        ChartInfo expected;
    } cases[] = {
        // Packed times hold seconds as fractions of a minute: 23:59:59 is 23.599833.
        {"seconds over midnight", chart_at(12, 31, 1999, 23 + 59.98333333 / 100), 1, 1,
         chart_at(1, 1, 2000, 0.0)},
        {"minutes back over midnight", chart_at(3, 1, 2000, 0.01), 2, -2, chart_at(2, 29, 2000, 23.59)},
        {"hours", chart_at(11, 19, 1971, 11.01), 3, 20, chart_at(11, 20, 1971, 7.01)},
        {"days over the year", chart_at(12, 30, 1971, 11.01), 4, 3, chart_at(1, 2, 1972, 11.01)},
        {"the calendar gap", chart_at(10, 4, 1582, 12.0), 4, 1, chart_at(10, 15, 1582, 12.0)},
        {"a month past a short month's end", chart_at(1, 31, 2001, 9.0), 5, 1, chart_at(3, 3, 2001, 9.0)},
        {"months back over the year", chart_at(2, 10, 2001, 9.0), 5, -3, chart_at(11, 10, 2000, 9.0)},
        {"years", chart_at(6, 1, 2000, 9.0), 6, -2001, chart_at(6, 1, -1, 9.0)},
        {"decades", chart_at(6, 1, 2000, 9.0), 7, 3, chart_at(6, 1, 2030, 9.0)},
        {"centuries", chart_at(6, 1, 2000, 9.0), 8, -1, chart_at(6, 1, 1900, 9.0)},
        {"millennia", chart_at(6, 1, 2000, 9.0), 9, 1, chart_at(6, 1, 3000, 9.0)},
        {"any other kind counts days", chart_at(6, 1, 2000, 9.0), 0, 2, chart_at(6, 3, 2000, 9.0)},
    };
    for (const Case& c : cases) {
        reset_all();
        // Cleared first so that the 1 checked below can only come from the step itself.
        window_state.recast = 0;
        chart_current = c.start;
        animation_step(c.kind, c.amount);
        EXPECT_EQ(chart_current.month, c.expected.month) << c.what;
        EXPECT_EQ(chart_current.day, c.expected.day) << c.what;
        EXPECT_EQ(chart_current.year, c.expected.year) << c.what;
        // One second is about 0.000167 in packed time, so this tolerance absorbs rounding but
        // still catches a step wrong by a second.
        EXPECT_NEAR(chart_current.time, c.expected.time, 1e-6) << c.what;
        EXPECT_EQ(window_state.recast, 1) << c.what;
    }
    reset_all();
}

TEST(Animation, ThePresentMomentAndStoredPositions) {
    reset_all();
    chart_current = chart_at(1, 1, 1900, 0.0);
    animation_step(10, 1);
    // The result depends on the system clock, so only a lower bound can be checked.
    EXPECT_GE(chart_current.year, 2024);
    // A chart of stored positions has no time to move.
    chart_current = ChartInfo{};
    // Month 0 is what marks a chart without a date; the step must leave it at 0.
    chart_current.month = 0;
    animation_step(4, 1);
    EXPECT_EQ(chart_current.month, 0);
    reset_all();
}

TEST(Animation, MapsAndGlobesTurnInstead) {
    reset_all();
    chart_current = chart_at(6, 1, 2000, 9.0);
    graphics_state.chart_mode = 12;
    // The rotation wraps at 360: 355 + 9 = 364 becomes 4, and 4 - 9 = -5 becomes 355.
    graphics_settings.map_rotation = 355;
    animation_step(4, 9);
    EXPECT_EQ(graphics_settings.map_rotation, 4);
    animation_step(4, -9);
    EXPECT_EQ(graphics_settings.map_rotation, 355);
    // Kind 4 would move the day in other modes; here the date must stay put.
    EXPECT_EQ(chart_current.day, 1);
    reset_all();
}
