// Validity tests of chart values as the switches apply them, and the chart
// of the present moment.
#pragma once

#include "core/records.h"

constexpr int YEAR_LIMIT = 20000;  // years run from -20000 to 20000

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

// A chart of the present moment at the default place and zone, with empty
// name and location (the "now" chart).
ChartInfo now_chart();
