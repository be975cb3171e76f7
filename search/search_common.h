// Pieces shared by the searches through time: the event limit, the start
// of an event line, declinations for parallels, the time order of a list
// of events, the guard against spans that would run for hours, the
// progress indication of a long search.
#pragma once

#include <chrono>

#include "astro/positions.h"
#include "core/records.h"

// Events held per day (daily search), per step (transit search) or per
// search (horizon events); further events are dropped.
constexpr int SEARCH_EVENT_LIMIT = 150;

// Says how many events a search dropped beyond that limit, held `per` ("a
// day", "a step"), and how to see them: fewer objects, restricted with
// `restrict_switch`.  Nothing when none was dropped.
void report_dropped_events(long dropped, const char* per, const char* restrict_switch);

// Declination (degrees) of a cast's longitude and latitude for the parallel
// tests, with the given obliquity (radians): the latitude itself when
// `equator` (positions on the equator), otherwise the declination of the
// longitude taken back to tropical with the cast's total zodiac offset and
// the program's own offset (degrees).
double search_declination(double longitude, double latitude, double obliquity, int equator,
                          double offset_total, double zodiac_offset);
struct Cast;
// The true obliquity of the date of the cast (radians).
double cast_true_obliquity(const Cast& cast);

// A difference of longitudes brought into -180..180.
double within_half_turn(double x);
// Sign index 0..11 of a stored longitude: trunc(longitude) / 30.
int sign_index(double longitude);
// Direction code of object k over a step: the sum of the signs of its
// velocity in the positions before and after it; positive direct, negative
// retrograde, 0 at a station.
int step_direction(const ChartPositions& before, const ChartPositions& after, int k);

// `base` at another date and clock time (decimal hours).
ChartInfo chart_at(const ChartInfo& base, int month, int day, int year, double hours);

// "(Mon) " in the weekday's colour, then the default colour.
void print_weekday(int month, int day, int year);
// "%s %s ": the date (style 2 with month_alternate, else 0) and the clock.
// With seconds (0..59) given and _b0 on, the clock shows them: "2:45:57pm".
void print_date_and_clock(int month, int day, int year, int hour, int minute, int second = -1);
// The same for an exact moment, minutes after 0:00 of the day: the minute
// (and second) in which the moment falls.
void print_event_moment(int month, int day, int year, double minutes);

// Fills order[0..count-1] with the indexes of times[] from the earliest;
// equal times keep the order in which they were found.
void order_by_time(const double* times, int count, int* order);
// The same, from the highest value down.
void order_by_value_descending(const double* values, int count, int* order);


// "- app 1:23' - power:  9.87" (or "sep") of the lists ordered by
// influence: the orb in minutes (negative when applying) and the power.
void print_orb_and_power(int orb_minutes, double power);

// Shown on standard error when a search has run for more than a second
// and the platform shows progress (a terminal); never in the output.
struct SearchProgress {
    std::chrono::steady_clock::time_point start;
    int shown = -1;  // last percentage shown, -1 for none
};
void progress_begin(SearchProgress& p);
void progress_update(SearchProgress& p, double fraction);
void progress_end(SearchProgress& p);
