// Calendar and time: Julian day numbers in both calendars, calendar dates,
// month lengths, weekdays, the current moment, and the time step that
// starts every cast.
//
// Years are astronomical (year 0 exists, -43 is 44 BC).  Dates from
// 15 October 1582 on are Gregorian, earlier ones Julian; 5..14 October 1582
// do not exist.  Times, zones and daylight offsets passed in here are packed
// hours.minutes; zones count hours west of Greenwich.
#pragma once

#include <cstdint>

#include "core/records.h"

// Julian day number at 12:00 of the date (15 October 1582 is 2299161).
// The day and month may lie outside their ranges (day 0, day 40, a negative
// day, month 13 or 0): the count simply continues, which is how day
// offsets are applied.
long julian_day_number(int month, int day, int year);

// Julian day number of the date plus (time + zone - daylight) / 24 in
// decimal hours: the true Julian day of the moment plus 0.5.
double moment_day_number(int month, int day, int year, double time, double daylight,
                         double zone);

// Month, day and year of the date on which Julian day jd falls (Julian
// calendar below 2299160.5).  Callers pass whole day numbers, 12:00 of the
// wanted date.
void calendar_date(double jd, int* month, int* day, int* year);

// Days in the month, 28..31 (February 1500 has 29, 1700 has 28).
int days_in_month(int month, int year);

// As days_in_month, but October 1582 counts 21 days (for calendars).
int days_in_month_gap(int month, int year);

// 0 = Sunday .. 6 = Saturday.
int day_of_week(int month, int day, int year);

// day + delta within the month, skipping 5..14 October 1582 in the
// direction of delta; months are not carried.
int add_days_gap(int month, int day, int year, int delta);

// The current moment for a chart that will carry the given packed zone and
// daylight offset, from the system clock moved by settings.clock_offset
// minutes.  The time comes back packed (14:25:30 is 14.255).
void now_moment(double zone, double daylight, int* month, int* day, int* year, double* time);

// As now_moment for a clock reading of utc_seconds since 1970-01-01 00:00
// UTC (no clock offset applied).
void moment_of_clock(std::int64_t utc_seconds, double zone, double daylight, int* month,
                     int* day, int* year, double* time);

// Local mean time: a zone of exactly 24 or -24 in chart_current is replaced,
// for good, by its longitude / 15 in packed form (122.20 gives 8.09).
void apply_local_mean_time();

// First step of every cast.  Reads chart_current, settings and
// run_state.progression_day; writes run_state.julian_day and the cast
// state's centuries, obliquity and zodiac_offset_total; returns the sidereal
// offset (degrees).  Secondary progression (progressed on, solar_arc off)
// moves the centuries to natal + (progression_day - natal) /
// progression_days; a progression_days of 0 leaves them unprogressed.
//
// For the rest of the cast chart_current holds decimal values: time is UT
// hours (may lie outside 0..24), longitude is decimal degrees (west
// positive) and latitude is radians, clamped to +-89.9999 degrees.  The
// caller restores chart_current when the cast ends.
double cast_time_step();

// The UT Julian day (counted from noon) of a moment given in Julian
// centuries from Julian day 2415020.0, such as a cast's centuries.
double julian_day_of_centuries(double centuries);

// RAMC in radians from the centuries, UT hours and decimal longitude left by
// cast_time_step; stores it in cast_state.ramc and returns it.
double local_sidereal_time();

// RAMC of a geodetic chart, which depends on the place only: 360 - decimal
// longitude, in radians.  Call after cast_time_step.
double geodetic_ramc();

// Solar arc (degrees) of a progressed chart: one degree per
// progression_days days from the natal date at 12:00 to progression_day.
// Call after cast_time_step.
double solar_arc_degrees();

// The chart of Julian day jd in Greenwich time: date of floor(jd + 0.5),
// packed time from the day fraction, zone and daylight 0, the default
// place.  Name and location are left alone; the caller also stores jd in
// run_state.julian_day.
void julian_day_to_chart(double jd, ChartInfo* chart);
