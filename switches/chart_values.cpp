#include "switches/chart_values.h"

#include <cmath>
#include <ctime>

#include "astro/calendar.h"

int month_length(int month, int year) {
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2: {
            bool leap = year % 4 == 0;
            if (year > 1582 && year % 100 == 0 && year % 400 != 0) leap = false;
            return leap ? 29 : 28;
        }
        default:
            return 31;
    }
}

bool valid_month(int month) {
    return month >= 1 && month <= 12;
}
bool valid_year(int year) {
    return year >= -YEAR_LIMIT && year <= YEAR_LIMIT;
}
bool valid_day(int month, int day, int year) {
    return day >= 1 && day <= month_length(month, year);
}

bool valid_date(int month, int day, int year) {
    return valid_month(month) && valid_year(year) && valid_day(month, day, year);
}

bool valid_time(double t) {
    if (!(t > -2.0 && t < 24.0)) return false;
    double a = std::fabs(t);
    // A small margin so that 10.60, stored as 10.5999..., is refused like 12.60.
    return a - std::floor(a) < 0.60 - 1e-9;
}

bool valid_offset(double h) {
    return in_range(h, -24.0, 24.0);
}
bool valid_longitude(double d) {
    return in_range(d, -180.0, 180.0);
}
bool valid_latitude(double d) {
    return in_range(d, -90.0, 90.0);
}

double packed_to_decimal_hours(double packed) {
    double a = std::fabs(packed);
    double whole = std::floor(a);
    double value = whole + (a - whole) * 100.0 / 60.0;
    return packed < 0 ? -value : value;
}

double decimal_to_packed_hours(double decimal) {
    double a = std::fabs(decimal);
    double whole = std::floor(a);
    double value = whole + (a - whole) * 60.0 / 100.0;
    return decimal < 0 ? -value : value;
}

double moment_day(int month, int day, int year, double time, double daylight, double zone) {
    double hours = packed_to_decimal_hours(time) + packed_to_decimal_hours(zone) -
                   packed_to_decimal_hours(daylight);
    return static_cast<double>(julian_day_number(month, day, year)) + hours / 24.0;
}

// The clock reading of the present moment.  Uses the system clock directly
// until the calendar module offers its own reading of it.
void present_moment(double zone, double daylight, ChartInfo* chart) {
    long long seconds = static_cast<long long>(std::time(nullptr));
    // The offset is held to some twenty thousand years either way.
    const long long offset_limit = 10000000000LL;
    long long offset = settings.clock_offset;
    if (offset > offset_limit) offset = offset_limit;
    if (offset < -offset_limit) offset = -offset_limit;
    seconds += offset * 60;
    double shift = (packed_to_decimal_hours(zone) - packed_to_decimal_hours(daylight)) * 3600.0;
    if (std::isfinite(shift) && std::fabs(shift) < 1e9)
        seconds -= static_cast<long long>(std::llround(shift));
    long long days = seconds / 86400;
    long long within = seconds % 86400;
    if (within < 0) {
        within += 86400;
        days--;
    }
    int month, day, year;
    calendar_date(static_cast<double>(days + 2440588), &month, &day, &year);
    chart->month = month;
    chart->day = day;
    chart->year = year;
    int hour = static_cast<int>(within / 3600);
    int minute = static_cast<int>(within / 60 % 60);
    int second = static_cast<int>(within % 60);
    chart->time = hour + minute / 100.0 + second / 6000.0;
}

ChartInfo now_chart() {
    ChartInfo c;
    c.daylight = settings.default_daylight;
    c.zone = settings.default_zone;
    c.longitude = settings.default_longitude;
    c.latitude = settings.default_latitude;
    present_moment(c.zone, c.daylight, &c);
    return c;
}
