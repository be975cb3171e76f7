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
// daylight offset, from the system clock moved by clock_offset minutes.
// The time comes back packed (14:25:30 is 14.255).
void now_moment(long clock_offset, double zone, double daylight, int* month, int* day, int* year,
                double* time);

// As now_moment for a clock reading of utc_seconds since 1970-01-01 00:00
// UTC (no clock offset applied).
void moment_of_clock(std::int64_t utc_seconds, double zone, double daylight, int* month,
                     int* day, int* year, double* time);

// Local mean time: a zone of exactly 24 or -24 is replaced by the chart's
// longitude / 15 in packed form (122.20 gives 8.09).
void apply_local_mean_time(ChartInfo& chart);

// The moment of a cast as its sky computations take it.
struct CastTime {
    double ut = 0.0;          // UT hours of the date (may lie outside 0..24)
    double longitude = 0.0;   // decimal degrees, west positive
    double latitude = 0.0;    // radians, clamped to +-89.9999 degrees
    double julian_day = 0.0;  // day number of the date at 12:00
    double centuries = 0.0;   // Julian centuries from Julian day 2415020.0
    double obliquity = 0.0;   // radians
    double sidereal_offset = 0.0;      // degrees
    double zodiac_offset_total = 0.0;  // zodiac_offset, plus the sidereal offset when sidereal
};

// First step of every cast.  With progress (secondary progression) the
// centuries move to natal + (progression_day - natal) / progression_days; a
// progression_days of 0 leaves them unprogressed.
// sidereal_mode 0.. takes the offset of that named sidereal mode instead of
// the program's own (-1).
CastTime cast_time_step(const ChartInfo& chart, bool progress, double progression_day,
                        double progression_days, double zodiac_offset, bool sidereal,
                        int sidereal_mode = -1);

// The UT Julian day (counted from noon) of a moment given in Julian
// centuries from Julian day 2415020.0, such as a cast's centuries.
double julian_day_of_centuries(double centuries);

// RAMC in radians from the centuries, UT hours and decimal longitude (west
// positive) of a cast.
double local_sidereal_time(double centuries, double ut, double longitude);

// RAMC of a geodetic chart, which depends on the place only: 360 - decimal
// longitude, in radians.
double geodetic_ramc(double longitude);

// Solar arc (degrees) of a progressed chart: one degree per
// progression_days days from the natal day number julian_day to
// progression_day.
double solar_arc_degrees(double progression_day, double julian_day, double progression_days);

// The chart of Julian day jd in Greenwich time at the place given (packed
// longitude and latitude; the program gives its default place): date of
// floor(jd + 0.5), packed time from the day fraction, zone and daylight 0.
// Name and location are left alone; the caller also keeps jd as the
// chart's day number.
void julian_day_to_chart(double jd, double longitude, double latitude, ChartInfo* chart);
