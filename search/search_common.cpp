/*
 * Small helpers that the searches through time build on: angle arithmetic, declinations, pieces of
 * event lines, ordering and progress display. The ordering functions sort indexes, not events, so
 * a caller keeps its own arrays and reads them through order[]. The progress functions share one
 * SearchProgress: begin comes first, then any number of updates, then end, which clears a
 * percentage that was shown.
 */
#include "search/search_common.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/angles.h"
#include "astro/ephemeris.h"
#include "astro/records_adapter.h"
#include "core/platform.h"
#include "core/text_output.h"
#include "core/vocabulary.h"

double search_declination(double longitude, double latitude, double obliquity, int equator,
                          double offset_total, double zodiac_offset) {
    if (equator) return latitude;
    double lon = to_radians(longitude - offset_total + zodiac_offset);
    double lat = to_radians(latitude);
    ecliptic_to_equatorial(&lon, &lat, obliquity);
    return to_degrees(lat);
}

double cast_true_obliquity(const Cast& cast) {
    return true_obliquity(julian_day_of_centuries(cast.state.centuries));
}

void report_dropped_events(long dropped, const char* per, const char* restrict_switch) {
    if (dropped <= 0) return;
    show_warning(string_printf("%ld more %s left out: a search lists at most %d events %s. Restrict "
                               "objects (%s) to see them.",
                               dropped, dropped == 1 ? "event was" : "events were", SEARCH_EVENT_LIMIT,
                               per, restrict_switch)
                     .c_str());
}

double within_half_turn(double x) {
    // One turn is enough because the difference of two longitudes in 0..360 stays within
    // -360..360: 190 becomes -170, while 180 and -180 are left as they are.
    if (std::fabs(x) > 180.0) x += signum(x) * -360.0;
    return x;
}

// Truncates before dividing, so 29.9 gives 0 and 30 gives 1. A longitude of exactly 360 would give
// 12, so callers pass normalized ones.
int sign_index(double longitude) { return static_cast<int>(longitude) / 30; }

int step_direction(const ChartPositions& before, const ChartPositions& after, int k) {
    return static_cast<int>(signum(after.velocity[k]) + signum(before.velocity[k]));
}


void print_weekday(int month, int day, int year) {
    const int weekday = day_of_week(month, day, year);
    const char* name = day_name[weekday];
    set_text_colour(rainbow_colours[weekday + 1]);
    const char text[] = {'(', name[0], name[1], name[2], ')', ' ', '\0'};
    print_text(text);
    set_text_colour(-1);
}

void print_date_and_clock(int month, int day, int year, int hour, int minute, int second) {
    print_text(format_date(month, day, year, settings.month_alternate ? 2 : 0));
    print_char(' ');
    std::string clock = format_clock(hour, minute);
    // Seconds go in behind the fifth character, after hour and minute. The size test is needed
    // because insert throws when the position lies past the end of the string.
    if (second >= 0 && settings.show_seconds && clock.size() >= 5)
        clock.insert(5, string_printf(":%02d", std::min(59, second)));
    print_text(clock);
    print_char(' ');
}

void print_event_moment(int month, int day, int year, double minutes) {
    const double m = std::fmax(0.0, minutes);
    // 165.75 minutes becomes 2:45 and 45 seconds. Fractions are cut, not rounded, so 59.9 seconds
    // shows as 59 and does not spill into the next minute.
    const int whole = static_cast<int>(m);
    print_date_and_clock(month, day, year, whole / 60, whole % 60,
                         static_cast<int>((m - whole) * 60.0));
}

namespace {

template <typename Before>
void insertion_order(int count, int* order, Before before) {
    for (int i = 0; i < count; i++) {
        int k = i;
        // Insertion sort: i moves ahead only of entries it strictly precedes, so ties keep their
        // order. Times 5, 2, 5 give the order 1, 0, 2.
        while (k > 0 && before(i, order[k - 1])) {
            order[k] = order[k - 1];
            k--;
        }
        order[k] = i;
    }
}

}  // namespace

void order_by_time(const double* times, int count, int* order) {
    insertion_order(count, order, [times](int a, int b) { return times[a] < times[b]; });
}

void order_by_value_descending(const double* values, int count, int* order) {
    insertion_order(count, order, [values](int a, int b) { return values[a] > values[b]; });
}

void print_orb_and_power(int orb_minutes, double power) {
    const int orb = std::abs(orb_minutes);
    // The sign is read from orb_minutes because orb has lost it: -83 prints as app 1:23, and an
    // orb of exactly 0 counts as separating.
    set_text_colour(orb_minutes < 0 ? 15 : 7);
    char text[64];
    snprintf(text, sizeof text, "- %s%2d", orb_minutes < 0 ? "app" : "sep", orb / 60);
    print_text(text);
    print_char(settings.special_chars ? static_cast<char>(CHAR_DEGREE) : ':');
    snprintf(text, sizeof text, "%02d'", orb % 60);
    print_text(text);
    set_text_colour(2);
    snprintf(text, sizeof text, " - power:%6.2f", power);
    print_text(text);
}

void progress_begin(SearchProgress& p) {
    p.start = std::chrono::steady_clock::now();
    p.shown = -1;
}

void progress_update(SearchProgress& p, double fraction) {
    if (!platform.show_progress) return;
    const auto elapsed = std::chrono::steady_clock::now() - p.start;
    if (elapsed < std::chrono::seconds(1)) return;
    // Held to 0..99, so 100% is not shown while the search is still running.
    int percent = static_cast<int>(std::fmin(99.0, std::fmax(0.0, fraction * 100.0)));
    if (percent == p.shown) return;
    p.shown = percent;
    char text[48];
    snprintf(text, sizeof text, "Searching... %d%%", percent);
    platform.show_progress(text);
}

ChartInfo chart_at(const ChartInfo& base, int month, int day, int year, double hours) {
    ChartInfo c = base;
    c.month = month;
    c.day = day;
    c.year = year;
    c.time = decimal_to_packed(hours);
    return c;
}

void progress_end(SearchProgress& p) {
    if (p.shown >= 0 && platform.show_progress) platform.show_progress("");
    p.shown = -1;
}
