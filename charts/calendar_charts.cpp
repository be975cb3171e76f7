/*
 * Prints the month and year calendars, the daily ephemeris, and the biorhythm or date difference
 * of two charts. The calendars and the ephemeris walk a month through MonthDays, which hands out
 * one existing day at a time, so gaps in the calendar need no handling in the callers. The
 * ephemeris casts a chart for each day through cast_day, which overwrites chart_current, and
 * restores the main chart at the end. The two time-span reports read run_state.julian_day as a
 * number of days between the charts, so it must be set before they run.
 */
#include "charts/calendar_charts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "core/numbers.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "search/search_cost.h"

namespace {

constexpr int SUNDAY = 0;
constexpr int SATURDAY = 6;
constexpr int CALENDAR_TITLE_COLOUR = 15;
constexpr int MONTH_WIDTH = 20;   // "Su Mo Tu We Th Fr Sa"
constexpr int MONTH_GAP = 2;      // spaces between the months of the year calendar
// A month of 31 days that begins on Saturday needs 6 + 31 = 37 cells, more than five weeks hold.
constexpr int WEEK_LINES = 6;

bool weekend(int weekday) { return weekday == SUNDAY || weekday == SATURDAY; }

// Colour of a day cell: the chart's own day, the weekend, or the default.
int day_colour(int weekday, bool chart_day) {
    // The chart's own day is tested first, so it keeps its colour on a weekend too.
    if (chart_day) return rainbow_colours[4];
    return weekend(weekday) ? rainbow_colours[1] : -1;
}

// No space follows Saturday, which makes the line exactly MONTH_WIDTH columns wide.
void print_weekday_names() {
    for (int w = SUNDAY; w <= SATURDAY; w++) {
        print_char(day_name[w][0]);
        print_char(day_name[w][1]);
        if (w < SATURDAY) print_char(' ');
    }
}

// A filler cell for a weekday outside the month, followed by `after`.
void print_filler(int weekday, char after) {
    set_text_colour(weekend(weekday) ? rainbow_colours[1] : -1);
    print_char('-');
    print_char('-');
    print_char(after);
    set_text_colour(-1);
}

// Fills three columns, the last being `after`, to match print_filler; a newline passed there ends
// the week.
void print_day(int day, int weekday, bool chart_day, char after) {
    set_text_colour(day_colour(weekday, chart_day));
    print_text(string_printf("%2d%c", day, after));
    set_text_colour(-1);
}

// The range test keeps a month outside 1..12 from indexing the name table.
const char* month_title(int month) { return month >= 1 && month <= 12 ? month_name[month] : "???"; }

// The days of one month in order, skipping the days the calendar reform
// left out; `next` returns 0 after the last one.
struct MonthDays {
    int month, year;
    int count;     // days shown
    int shown = 0; // days returned so far
    int day = 1;

    MonthDays(int m, int y) : month(m), year(y), count(days_in_month_gap(m, y)) {}
    int next() {
        // The end is judged by the number of days handed out, because the day number runs ahead of
        // it once days have been skipped. Calls after the end keep returning 0, which the year
        // calendar relies on for its trailing fillers.
        if (shown >= count) return 0;
        const int d = day;
        shown++;
        day = add_days_gap(month, day, year, 1);
        return d;
    }
};


// The objects of the ephemeris columns, fixed for a month so that a star
// restriction that changes from day to day cannot shift the columns.
std::vector<int> ephemeris_columns() {
    std::vector<int> columns;
    for (int k = OBJ_SUN; k <= OBJECT_LAST; k++)
        if (!is_computed_point(k) && object_listed(k)) columns.push_back(k);
    return columns;
}

void print_ephemeris_heading(const std::vector<int>& columns) {
    const int s = run_state.seconds ? 1 : 0;
    const bool parallels = settings.aspects_parallel != 0;
    print_text(settings.european_date ? "Dy/Mo/Yr" : "Mo/Dy/Yr");
    for (int k : columns) {
        // The added spaces guarantee that four characters can be read even from a shorter name.
        const std::string name = printable_text(object_name[k]) + "    ";
        print_text(string_printf("  %s%c%c%c%c", s ? "  " : "", name[0], name[1], name[2],
                                 name[3]));
        // The column of a position without seconds is eight characters wide,
        // so two spaces follow the name as they do under parallels.
        print_repeat(' ', parallels ? 2 + s : 2 + 2 * s);
    }
    print_text("\n");
}

void print_ephemeris_value(int k) {
    const double longitude = chart_positions.longitude[k];
    if (settings.aspects_parallel) {
        set_text_colour(object_display_colour[k]);
        print_text(format_signed_angle(chart_positions.latitude[k]));
    } else if (run_state.seconds) {
        print_position(longitude);
    } else {
        set_text_colour(object_display_colour[k]);
        const int sign = sign_of_longitude(longitude);
        // Position inside the sign: longitude 95.5 is in sign 4, so 95.5 - 90 = 5.5 is printed as
        // 5 degrees and 30 minutes around the sign's three letters.
        const double within = finite_or_zero(longitude) - 30.0 * (sign - 1);
        int degrees = whole(within);
        int minutes = whole((within - degrees) * 60.0);
        // The caps hold the fields within a sign's 29 degrees and 59 minutes, whatever the
        // rounding, so the cell stays seven characters wide.
        if (degrees > 29) degrees = 29;
        if (minutes > 59) minutes = 59;
        const char* name = sign_name[sign];
        print_text(string_printf("%2d%c%c%c%02d", degrees, name[0], name[1], name[2], minutes));
    }
    // A dot marks an object in backward motion; the character is printed in either case to keep
    // the columns aligned.
    print_char(chart_positions.velocity[k] < 0.0 ? '.' : ' ');
}

void print_ephemeris_month(int month, int year) {
    // The columns are chosen before the first cast of the month and reused for its heading and all
    // its rows.
    const std::vector<int> columns = ephemeris_columns();
    print_ephemeris_heading(columns);
    MonthDays days(month, year);
    for (int day = days.next(); day; day = days.next()) {
        // The cast has to come before the values, which are read from the shared chart_positions.
        cast_day(month, day, year);
        print_text(format_date(month, day, year, -1));
        print_char(' ');
        for (int k : columns) print_ephemeris_value(k);
        print_text("\n");
        set_text_colour(-1);
    }
}

struct Cycle {
    const char* name;
    double period;  // days
    int colour;
};
constexpr Cycle CYCLES[3] = {{"Physical", 23.0, 9}, {"Emotional", 28.0, 12}, {"Intellectual", 33.0, 10}};

void print_biorhythm() {
    const int span = settings.biorhythm_days;
    const int half = span / 2;
    // Rounds to a whole day and steps back half the span, so that the row with h = 0 falls on the
    // day itself. A span of 14 or 15 both give half 7 and therefore 15 rows.
    double days = std::floor(finite_or_zero(run_state.julian_day) + 0.5) - half;
    set_text_colour(-1);
    for (int h = -half; h <= half; h++) {
        const int text_colour = h == 0 ? 15 : -1;
        // Rows before the middle already have the default colour; from the middle on it must be
        // set, first to highlight that row and then to undo the highlight.
        if (h >= 0) set_text_colour(text_colour);
        const int a = std::abs(h);
        print_text(string_printf("T%c%d%sDay%c:", h >= 0 ? '+' : '-', a, a < 10 ? " " : "",
                                 a == 1 ? ' ' : 's'));
        for (int c = 0; c < 3; c++) {
            print_char(' ');
            set_text_colour(CYCLES[c].colour);
            print_text(CYCLES[c].name);
            set_text_colour(text_colour);
            // The phase within the cycle first, so that a whole number of
            // cycles gives exactly 0 rather than a rounding-signed one.
            const double v =
                100.0 * std::sin(TWO_PI * std::fmod(days, CYCLES[c].period) / CYCLES[c].period);
            print_text(string_printf(" at %c%3.0f%%", v >= 0.0 ? '+' : '-', std::fabs(v)));
            set_text_colour(5);
            // The mark shows values above 50 or below -50 percent on their own side and a bar for
            // those between.
            print_text(string_printf(" :%c", v > 50.0 ? ')' : v < -50.0 ? '(' : '|'));
            set_text_colour(text_colour);
            if (c < 2) print_char(',');
        }
        print_text("\n");
        days += 1.0;
    }
    set_text_colour(-1);
}

void print_date_difference() {
    const double days = finite_or_zero(run_state.julian_day);
    print_text("Differences between the dates in the two charts:\n");
    const char* labels[7] = {"Years  : %.0f", "Months : %.0f", "Weeks  : %.0f", "Days   : %.0f",
                             "Hours  : %.0f", "Minutes: %.0f", "Seconds: %.0f"};
    // Each value is the entire span in one unit, not a remainder of the unit above, and the format
    // rounds it to the nearest whole. The first two factors are 1 / 365.25 and 12 / 365.25, so
    // 1461 days read as 4 years, 48 months and 209 weeks. The order must match the labels.
    const double values[7] = {days * 0.0027378507871321013, days * 0.03285420944558522,
                              days / 7.0, days, days * 24.0, days * 1440.0, days * 86400.0};
    for (int n = 1; n <= 7; n++) {
        set_text_colour(rainbow_colours[n]);
        print_text(string_printf(labels[n - 1], values[n - 1]));
        print_text("\n");
    }
    set_text_colour(-1);
}

}  // namespace

// Starts from a copy of the main chart so that everything but the date, such as time and place,
// stays the same. The previous chart_current is lost; the caller restores it.
void cast_day(int month, int day, int year) {
    chart_current = chart_main;
    chart_current.month = month;
    chart_current.day = day;
    chart_current.year = year;
    cast_chart();
}

void print_month_calendar() {
    if (!chart_has_moment("The calendar (/K)")) return;
    const int month = chart_main.month, year = chart_main.year;
    const std::string title = month_title(month);
    set_text_colour(CALENDAR_TITLE_COLOUR);
    // The year adds five characters to the title. A five-letter month gets (16 - 5) / 2 = 5 spaces
    // and ten characters of title, which centres it in 20 columns.
    print_repeat(' ', (16 - static_cast<int>(title.size())) / 2);
    print_text(string_printf("%s%5d\n", title.c_str(), year));
    print_weekday_names();
    print_text("\n");
    set_text_colour(-1);

    const int first = day_of_week(month, 1, year);
    // Sunday is 0, so the weekday of the first equals the number of empty cells before it.
    for (int w = SUNDAY; w < first; w++) print_filler(w, ' ');
    MonthDays days(month, year);
    int weekday = first;
    for (int day = days.next(); day; day = days.next()) {
        print_day(day, weekday, day == chart_main.day, weekday == SATURDAY ? '\n' : ' ');
        // The weekday advances by one per day shown, not per day number, and so runs on correctly
        // across skipped dates.
        weekday = (weekday + 1) % 7;
    }
    // If the last day was a Saturday its newline has been printed and weekday is back at Sunday;
    // otherwise the fillers complete the line and end it.
    if (weekday != SUNDAY)
        for (int w = weekday; w <= SATURDAY; w++) print_filler(w, w == SATURDAY ? '\n' : ' ');
    set_text_colour(-1);
}

void print_year_calendar() {
    if (!chart_has_moment("The calendar (/K)")) return;
    const int year = chart_main.year;
    for (int row = 0; row < 4; row++) {
        const int first_month = 3 * row + 1;
        set_text_colour(CALENDAR_TITLE_COLOUR);
        int column = 0;
        for (int i = 0; i < 3; i++) {
            const char* name = month_title(first_month + i);
            // Centred over the month's own 20 columns.
            const int start =
                i * (MONTH_WIDTH + MONTH_GAP) + 8 - static_cast<int>(std::strlen(name)) / 2;
            // `column` tracks the output position on the shared title line. A seven-letter first
            // name starts at 8 - 3 = 5 and ends at 17; an eight-letter second one starts at 22 + 8
            // - 4 = 26, after 9 spaces. A title that has overrun the next start gets no padding.
            if (start > column) print_repeat(' ', start - column);
            const std::string title = string_printf("%s%5d", name, year);
            print_text(title);
            column = std::max(start, column) + static_cast<int>(title.size());
        }
        print_text("\n");
        set_text_colour(-1);
        for (int i = 0; i < 3; i++) {
            print_weekday_names();
            print_text(i < 2 ? "  " : "\n");
        }

        // The three months print side by side, so each needs its own iterator, which keeps its
        // place from one week line to the next.
        MonthDays days[3] = {MonthDays(first_month, year), MonthDays(first_month + 1, year),
                             MonthDays(first_month + 2, year)};
        int weekday[3];
        for (int i = 0; i < 3; i++) weekday[i] = day_of_week(first_month + i, 1, year);
        for (int line = 0; line < WEEK_LINES; line++) {
            for (int i = 0; i < 3; i++) {
                const int month = first_month + i;
                const char last = i == 2 ? '\n' : ' ';
                int w = SUNDAY;
                if (line == 0)
                    for (; w < weekday[i]; w++) print_filler(w, ' ');
                for (; w <= SATURDAY; w++) {
                    const char after = w == SATURDAY ? last : ' ';
                    // Called exactly once per cell after the leading fillers; an extra call would
                    // lose a day.
                    const int day = days[i].next();
                    if (day)
                        print_day(day, w, month == chart_main.month && day == chart_main.day, after);
                    else
                        print_filler(w, after);
                }
                // Seven cells of three columns plus this space make 22, the month width and gap
                // used to place the titles.
                if (i < 2) print_char(' ');
            }
        }
        if (row < 3) print_text("\n");
    }
    set_text_colour(-1);
}

void print_ephemeris() {
    if (!chart_has_moment("The ephemeris (/E)")) return;
    const int years = settings.span_count;
    const int first_year = chart_main.year;
    const int year_count = years > 0 ? years : 1;
    SearchWork work;
    work.first_year = first_year;
    work.years = year_count;
    // Upper bounds: a leap year's days for whole years, or the longest month when only the chart's
    // own month is listed.
    work.casts_per_year = years > 0 ? 366.0 : 31.0;
    count_cast_objects(restrict, settings.include_uranians, &work.bodies, &work.stars);
    // Checked before anything is printed or cast, so a refused run leaves the current chart as it
    // was.
    if (!search_work_allowed(work)) return;
    bool first = true;
    for (int y = first_year; y < first_year + year_count; y++) {
        // A positive span lists whole years from January of the chart's year, so 2 gives 24
        // months; otherwise the chart's month alone is listed.
        const int from = years > 0 ? 1 : chart_main.month;
        const int to = years > 0 ? 12 : chart_main.month;
        for (int m = from; m <= to; m++) {
            if (!first) print_text("\n");
            first = false;
            print_ephemeris_month(m, y);
        }
    }
    // The daily casts replaced both the current chart and its computed positions, so copying the
    // chart back is not enough and it is cast again.
    chart_current = chart_main;
    cast_chart();
}

void print_time_span() {
    if (settings.relationship == 5)
        print_biorhythm();
    else
        print_date_difference();
}
