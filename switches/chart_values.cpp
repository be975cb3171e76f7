#include "switches/chart_values.h"

#include <cmath>

#include "astro/calendar.h"

bool valid_month(int month) {
    return month >= 1 && month <= 12;
}
bool valid_year(int year) {
    return year >= -YEAR_LIMIT && year <= YEAR_LIMIT;
}

bool valid_day(int month, int day, int year) {
    return day >= 1 && day <= days_in_month(month, year);
}

bool valid_date(int month, int day, int year) {
    return valid_month(month) && valid_year(year) && valid_day(month, day, year);
}

namespace {

// Whether the hundredths of a packed hours.minutes or degrees.minutes value
// are a whole count of minutes below 60.  A small margin so that 10.60,
// stored as 10.5999..., is refused like 12.60.
bool valid_packed_minutes(double packed) {
    const double a = std::fabs(packed);
    return a - std::floor(a) < 0.60 - 1e-9;
}

}  // namespace

bool valid_time(double t) {
    if (!(t > -2.0 && t < 24.0)) return false;
    return valid_packed_minutes(t);
}

bool valid_offset(double h) {
    return in_range(h, -24.0, 24.0);
}
// A place's degrees.minutes: 89.9 is 89 degrees 90 minutes, not a place, and
// is refused rather than taken for 90.5 degrees.
bool valid_longitude(double d) {
    return in_range(d, -180.0, 180.0) && valid_packed_minutes(d);
}
bool valid_latitude(double d) {
    return in_range(d, -90.0, 90.0) && valid_packed_minutes(d);
}

ChartInfo now_chart() {
    ChartInfo c;
    set_default_place(c);
    now_moment(settings.clock_offset, c.zone, c.daylight, &c.month, &c.day, &c.year, &c.time);
    return c;
}
