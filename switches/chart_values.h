// Validity tests of chart values as the switches apply them, and the small
// calendar and packed-value conversions they need.
#pragma once

#include "core/records.h"

constexpr int YEAR_LIMIT = 20000;  // years run from -20000 to 20000

// Days in a month (Julian calendar up to 1582); 31 for a month outside 1..12.
int month_length(int month, int year);

bool valid_month(int month);
bool valid_year(int year);
bool valid_day(int month, int day, int year);
bool valid_date(int month, int day, int year);
// Greater than -2.0, less than 24.0, minutes fraction below 0.60.
bool valid_time(double packed_time);
// Daylight offsets and zones: -24..24.
bool valid_offset(double packed_hours);
bool valid_longitude(double packed_degrees);
bool valid_latitude(double packed_degrees);
// lo <= x <= hi; false for NaN.
inline bool in_range(double x, double lo, double hi) {
    return x >= lo && x <= hi;
}

// Packed hours.minutes (or degrees.minutes) to decimal and back.
double packed_to_decimal_hours(double packed);
double decimal_to_packed_hours(double decimal);

// Day number of a moment: the Julian day number of the date plus
// (time + zone - daylight) / 24, all packed values.
double moment_day(int month, int day, int year, double time, double daylight, double zone);

// The present moment as a chart for zone and daylight (packed): month,
// day, year and packed time.  The system clock is moved by clock_offset.
void present_moment(double zone, double daylight, ChartInfo* chart);

// A chart of the present moment at the default place, with empty name and
// location (the "now" chart).
ChartInfo now_chart();
