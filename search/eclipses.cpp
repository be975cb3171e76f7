/*
 * Finds eclipses over a span of days on a chart's clock and prints a line for each. The year
 * search sets the day numbers, chart_eclipses turns them into UT limits, and printing turns the UT
 * results back into clock time. Both conversions share one offset and must stay inverses.
 */
#include "search/eclipses.h"

#include <cctype>
#include <cmath>
#include <string>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/ephemeris.h"
#include "core/text_output.h"
#include "search/search_common.h"

namespace {

// Hours to add to UT for the chart's clock.
double clock_offset_hours(const ChartInfo& c) {
    // Zone counts hours behind UT, so it is subtracted: zone 5 with daylight 1 gives -4.
    return packed_to_decimal(c.daylight) - packed_to_decimal(c.zone);
}

}  // namespace

std::vector<Eclipse> chart_eclipses(const ChartInfo& chart, long first_day, long last_day) {
    ephemeris_path();  // the library reads its files from the program's path
    // With zone 5 and no daylight, day n runs from n - 0.5 + 5/24 to n + 0.5 + 5/24 in UT.
    const double offset = clock_offset_hours(chart) / 24.0;
    // Day number n starts at Julian day n - 0.5 on the clock.
    const double start = first_day - 0.5 - offset, end = last_day + 0.5 - offset;
    // The longitude changes sign because the chart counts it the opposite way from
    // eclipses_between.
    return eclipses_between(start, end, -packed_to_decimal(chart.longitude),
                            packed_to_decimal(chart.latitude), 0.0, true, true);
}

double eclipse_local_minutes(const ChartInfo& chart, double jd_ut, long* day_number) {
    // Julian days begin at noon; the added half day moves the change to midnight. With no offset,
    // 2460409.25 gives day 2460409 and 1080 minutes, 18:00.
    const double local = jd_ut + clock_offset_hours(chart) / 24.0 + 0.5;
    const double day = std::floor(local);
    *day_number = static_cast<long>(day);
    return (local - day) * 1440.0;
}

void print_eclipse_line(const ChartInfo& chart, const Eclipse& e) {
    long day_number = 0;
    const double minutes = eclipse_local_minutes(chart, e.greatest, &day_number);
    int month, day, year;
    calendar_date(static_cast<double>(day_number), &month, &day, &year);
    print_weekday(month, day, year);
    print_event_moment(month, day, year, minutes);
    std::string kind = eclipse_kind_name(e.kind);
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    set_text_colour(e.solar ? 14 : 11);
    print_text(string_printf("%s %s eclipse", kind.c_str(), e.solar ? "solar" : "lunar"));
    set_text_colour(-1);
    print_text(string_printf(", magnitude %.3f, saros %d/%d", e.magnitude, e.saros, e.saros_member));
    if (!e.seen) {
        print_text("; not seen here\n");
        return;
    }
    long local_day = 0;
    const double local_minutes = eclipse_local_minutes(chart, e.local_greatest, &local_day);
    const int whole = static_cast<int>(local_minutes);
    print_text(string_printf("; here %.3f at %s", e.local_magnitude,
                             format_clock(whole / 60, whole % 60)));
    if (!e.greatest_seen) print_text(" (greatest below the horizon)");
    print_char('\n');
}

void search_eclipses() {
    if (chart_is_empty(chart_main)) {
        show_error("The eclipse search needs a chart with a date, a time and a place.");
        return;
    }
    // A setting of zero or less still searches one year.
    const int years = std::max(1, settings.eclipse_years);
    const long first = julian_day_number(1, 1, chart_main.year);
    // The day before 1 January after the span, so 31 December is included.
    const long last = julian_day_number(1, 1, chart_main.year + years) - 1;
    const std::vector<Eclipse> list = chart_eclipses(chart_main, first, last);
    for (const Eclipse& e : list) print_eclipse_line(chart_main, e);
    if (list.empty()) print_text("No eclipses found.\n");
}
