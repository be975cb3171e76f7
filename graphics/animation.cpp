#include "graphics/animation.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/window_state.h"
#include "switches/chart_files.h"

namespace {

// Adds whole months to the chart's month and year; the day stays, and a
// day past the month's end carries into the next month.
void add_months(ChartInfo& c, long months) {
    long total = static_cast<long>(c.year) * 12 + (c.month - 1) + months;
    long year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    c.year = static_cast<int>(year);
    c.month = static_cast<int>(total - year * 12) + 1;
}

// Moves the chart by a number of hours, carrying whole days through the
// calendar.
void add_hours(ChartInfo& c, double hours) {
    // Rounded to the millisecond, so that steps of a second land on whole
    // seconds and a day's end carries.
    double t = std::round((packed_to_decimal(c.time) + hours) * 3600000.0) / 3600000.0;
    double days = std::floor(t / 24.0);
    t -= days * 24.0;
    long jd = julian_day_number(c.month, c.day, c.year) + static_cast<long>(days);
    calendar_date(static_cast<double>(jd), &c.month, &c.day, &c.year);
    c.time = decimal_to_packed(t);
}

}  // namespace

void animation_step(int kind, int amount) {
    const int mode = graphics_state.chart_mode;
    if (mode >= 11 && mode <= 13) {
        // The world map and the globes turn instead.
        int& rotation = graphics_settings.map_rotation;
        rotation = ((rotation + amount) % 360 + 360) % 360;
        return;
    }
    ChartInfo& c = chart_current;
    if (kind == 10) {
        read_chart_file("now", 1);
        window_state.recast = 1;
        return;
    }
    if (c.month < 1) return;  // a chart of stored positions has no time to move
    switch (kind) {
        case 1: add_hours(c, amount / 3600.0); break;
        case 2: add_hours(c, amount / 60.0); break;
        case 3: add_hours(c, amount); break;
        case 5: add_months(c, amount); break;
        case 6: add_months(c, 12L * amount); break;
        case 7: add_months(c, 120L * amount); break;
        case 8: add_months(c, 1200L * amount); break;
        case 9: add_months(c, 12000L * amount); break;
        default: add_hours(c, 24.0 * amount); break;
    }
    if (kind >= 5 && kind <= 9) {
        // Carry a day past the month's end (31 January plus a month).
        long jd = julian_day_number(c.month, c.day, c.year);
        calendar_date(static_cast<double>(jd), &c.month, &c.day, &c.year);
    }
    window_state.recast = 1;
}
