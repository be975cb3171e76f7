/*
 * Turns dates, packed times and zones into day numbers and back, and derives from a chart the time
 * values its cast starts with. Conversions between dates and day numbers go through the Swiss
 * Ephemeris, with the calendar chosen here at the October 1582 change. Day numbers stand for 12:00
 * of a date, yet hours are added to them as if from midnight, so a moment's number runs half a day
 * ahead of its true Julian day. Code that mixes the two scales has to take that half day off.
 */
#include "astro/calendar.h"

#include <cmath>
#include <ctime>
#include <limits>

#include "astro/angles.h"
#include "astro/sidereal_modes.h"
#include "astro/positions.h"
#include "swephexp.h"

namespace {

constexpr long GREGORIAN_START = 2299161;        // 15 October 1582
constexpr long UNIX_EPOCH_DAY = 2440588;         // 1 January 1970
constexpr double CENTURY_EPOCH = 2415020.5;      // as a day number, counted from midnight
constexpr double CENTURY_EPOCH_DAY = 2415020.0;  // as a Julian day, counted from noon
constexpr double DAYS_PER_CENTURY = 36525.0;
constexpr double LATITUDE_LIMIT = 89.9999;

// C++ division rounds toward zero, while days and years must round down: one second before 1970
// has to be day -1 with 86399 seconds left, not day 0 with -1.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
    return q;
}

int clamp_to_int(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Brings a month outside 1..12 into range, carrying whole years.
void carry_month(int* month, int* year) {
    // Counting months from 0 makes the carry a plain division: month 0 of 2000 gives m0 = -1 and
    // carry -1, so December 1999. The 64-bit type keeps the subtraction from overflowing.
    std::int64_t m0 = static_cast<std::int64_t>(*month) - 1;
    std::int64_t carry = floor_div(m0, 12);
    *month = static_cast<int>(m0 - carry * 12) + 1;
    *year = clamp_to_int(static_cast<std::int64_t>(*year) + carry);
}

bool is_julian_date(int month, int day, int year) {
    return year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)));
}

}  // namespace

long julian_day_number(int month, int day, int year) {
    carry_month(&month, &year);
    // The library counts days past the end of a month (or before its start)
    // on without complaint, which is how day offsets are applied.
    int flag = is_julian_date(month, day, year) ? SE_JUL_CAL : SE_GREG_CAL;
    double jd = swe_julday(year, month, day, 12.0, flag);
    return static_cast<long>(std::floor(jd + 0.5));
}

double moment_day_number(int month, int day, int year, double time, double daylight,
                         double zone) {
    // Zones count west as positive, so adding one leads to Greenwich time, and daylight time is
    // taken off. 14.30 with zone 5.00 and daylight 1.00 is 14.5 + 5 - 1 = 18.5 hours.
    double hours = packed_to_decimal(time) + packed_to_decimal(zone) - packed_to_decimal(daylight);
    return static_cast<double>(julian_day_number(month, day, year)) + hours / 24.0;
}

void calendar_date(double jd, int* month, int* day, int* year) {
    // The half day puts the change at midnight, where 15 October 1582 begins, since a whole Julian
    // day falls at noon. The hour that comes back is dropped.
    int flag = jd < GREGORIAN_START - 0.5 ? SE_JUL_CAL : SE_GREG_CAL;
    double hour;
    swe_revjul(jd, flag, year, month, day, &hour);
}

int days_in_month(int month, int year) {
    carry_month(&month, &year);
    switch (month) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            if (year % 4 != 0) return 28;
            // The century rule holds for Gregorian years only. Negative years work too, because
            // the remainders are only compared with 0.
            if (year > 1582 && year % 100 == 0 && year % 400 != 0) return 28;
            return 29;
        default:
            return 31;
    }
}

int days_in_month_gap(int month, int year) {
    if (month == 10 && year == 1582) return 21;
    return days_in_month(month, year);
}

int day_of_week(int month, int day, int year) {
    // Day number 0 was a Monday, so adding 1 makes Sunday 0. 15 October 1582 gives 2299162 % 7 =
    // 5, a Friday.
    long r = (julian_day_number(month, day, year) + 1) % 7;
    return static_cast<int>(r < 0 ? r + 7 : r);
}

int add_days_gap(int month, int day, int year, int delta) {
    std::int64_t result = static_cast<std::int64_t>(day) + delta;
    // A result that lands on a missing day moves ten further the same way: 4 + 1 becomes 15, and
    // 15 - 1 becomes 4.
    if (month == 10 && year == 1582 && result > 4 && result < 15)
        result += delta > 0 ? 10 : (delta < 0 ? -10 : 0);
    return clamp_to_int(result);
}

void moment_of_clock(std::int64_t utc_seconds, double zone, double daylight, int* month,
                     int* day, int* year, double* time) {
    double offset_hours = packed_to_decimal(zone) - packed_to_decimal(daylight);
    // Turns UTC into local time, with the offset rounded to whole seconds. For utc_seconds 0 and
    // zone 5.00, s is -18000, which splits into day -1 and 68400 seconds: 19:00 on 31 December
    // 1969.
    std::int64_t s = utc_seconds - static_cast<std::int64_t>(std::llround(offset_hours * 3600.0));
    std::int64_t days = floor_div(s, 86400);
    std::int64_t rest = s - days * 86400;
    int hour = static_cast<int>(rest / 3600);
    int minute = static_cast<int>(rest % 3600 / 60);
    int second = static_cast<int>(rest % 60);
    calendar_date(static_cast<double>(days + UNIX_EPOCH_DAY), month, day, year);
    *time = hour + minute / 100.0 + second / 6000.0;
}

void now_moment(long clock_offset, double zone, double daylight, int* month, int* day, int* year,
                double* time) {
    std::int64_t s = static_cast<std::int64_t>(std::time(nullptr));
    s += static_cast<std::int64_t>(clock_offset) * 60;
    moment_of_clock(s, zone, daylight, month, day, year, time);
}

void apply_local_mean_time(ChartInfo& c) {
    // cast_time_step adds the zone as it stands, so this has to run before it; a zone left at 24
    // would count as 24 hours west.
    if (c.zone == 24.0 || c.zone == -24.0)
        c.zone = decimal_to_packed(packed_to_decimal(c.longitude) / 15.0);
}

CastTime cast_time_step(const ChartInfo& c, bool progress, double progression_day,
                        double progression_days, double zodiac_offset, bool sidereal,
                        int sidereal_mode) {
    CastTime t;
    t.ut = packed_to_decimal(c.time) + packed_to_decimal(c.zone) - packed_to_decimal(c.daylight);
    double latitude = packed_to_decimal(c.latitude);
    // The limit applies to decimal degrees, so it must follow the unpacking and come before the
    // change to radians.
    if (latitude > LATITUDE_LIMIT) latitude = LATITUDE_LIMIT;
    if (latitude < -LATITUDE_LIMIT) latitude = -LATITUDE_LIMIT;
    t.longitude = packed_to_decimal(c.longitude);
    t.latitude = to_radians(latitude);

    t.julian_day = static_cast<double>(julian_day_number(c.month, c.day, c.year));

    double day_number = t.julian_day + t.ut / 24.0;
    // Only the centuries and the values derived from them move; ut and julian_day stay natal. With
    // progression_days 365.25, a progression_day 3652.5 days after birth adds 10 days. The test
    // for 0 guards the division.
    if (progress && progression_days != 0.0) {
        // Secondary progression: each progression_days of life after birth
        // count as one day after the natal moment.
        day_number += (progression_day - day_number) / progression_days;
    }
    // Both terms carry the extra half day, so it cancels and the centuries count from true Julian
    // day 2415020.0.
    t.centuries = (day_number - CENTURY_EPOCH) / DAYS_PER_CENTURY;

    t.obliquity = obliquity_of_date(t.centuries);
    // A named mode is given the true Julian day, hence the half day taken off. Both choices use
    // the progressed moment when there is one.
    t.sidereal_offset = sidereal_mode >= 0 ? sidereal_mode_offset(sidereal_mode, day_number - 0.5)
                                           : sidereal_offset(t.centuries);
    t.zodiac_offset_total = zodiac_offset + (sidereal ? t.sidereal_offset : 0.0);
    return t;
}

double julian_day_of_centuries(double centuries) {
    return DAYS_PER_CENTURY * centuries + CENTURY_EPOCH_DAY;
}

double local_sidereal_time(double centuries, double ut, double longitude) {
    double t = centuries;
    // The bracket is in hours, and 15 turns it into degrees before the west longitude comes off.
    // With all three arguments 0 it gives 6.6460656 * 15, about 99.69 degrees.
    double degrees = ((0.0000258 * t + 2400.0513) * t + ut + 6.6460656) * 15.0 - longitude;
    return to_radians(normalize_degrees(degrees));
}

double geodetic_ramc(double longitude) { return to_radians(normalize_degrees(360.0 - longitude)); }

double solar_arc_degrees(double progression_day, double julian_day, double progression_days) {
    // Without a rate there is no arc, and the division is avoided. Otherwise 3652.5 days at 365.25
    // days per degree give 10 degrees.
    if (progression_days == 0.0) return 0.0;
    return (progression_day - julian_day) / progression_days;
}

void julian_day_to_chart(double jd, double longitude, double latitude, ChartInfo* chart) {
    // Adding half a day moves the start of the day from noon to midnight. For jd 2451545.25, whole
    // is 2451545, 1 January 2000, and the remaining 0.75 of a day gives 18 hours.
    double whole = std::floor(jd + 0.5);
    int month, day, year;
    calendar_date(whole, &month, &day, &year);
    chart->month = month;
    chart->day = day;
    chart->year = year;
    chart->time = decimal_to_packed((jd + 0.5 - whole) * 24.0);
    chart->longitude = longitude;
    chart->latitude = latitude;
    chart->daylight = 0.0;
    chart->zone = 0.0;
}
