/*
 * Prints the header of a run's text output once and supplies small text helpers that the charts
 * share. The header names the program and chart kind, then describes the first chart and, for
 * modes that combine two, a second one. Settings choose which stored chart fills each block, and
 * the second block's title and chart are picked by matching tests that have to stay in step. Names
 * and places pass through one cleaning step before they are printed.
 */
#include "charts/header.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/sidereal_modes.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "core/vocabulary.h"

bool chart_has_moment(const char* chart_name) {
    // Only the main chart is tested; the name passed in serves the error message alone.
    if (!chart_is_empty(chart_main)) return true;
    show_error(string_printf("%s needs a chart with a time and place.", chart_name).c_str());
    return false;
}

int safe_house(int house) { return house >= 1 && house <= SIGN_LAST ? house : 1; }

char daylight_letter(double daylight) {
    // The comparisons are exact, so a half-hour offset of 0.5 gives 'A'. The header puts a T after
    // the letter, giving ST, DT or AT.
    if (daylight == 0.0) return 'S';
    if (daylight == 1.0) return 'D';
    return 'A';
}

std::string printable_text(const std::string& text) {
    // A tab would jump to a tab stop and move every column after it.
    std::string out = clean_user_text(text);
    // Working byte by byte cannot damage a longer character, because in UTF-8 the tab's value
    // never occurs inside a multi-byte sequence.
    for (char& c : out)
        if (c == '\t') c = ' ';
    return out;
}

const char* house_system_text() {
    const int system = settings.house_system;
    // The range test comes before the index, so an unknown system number never reads outside the
    // table.
    return system >= 0 && system < HOUSE_SYSTEM_COUNT ? house_system_name[system] : "";
}

namespace {

// "Fri Nov 19, 1971 11:01am (ST -8:00 GMT)" without a line end.
void print_moment_line(const ChartInfo& chart) {
    const char* day = day_name[day_of_week(chart.month, chart.day, chart.year)];
    std::string date = format_date(chart.month, chart.day, chart.year, 3);
    std::string time = format_time(chart.time);
    std::string zone = format_zone(chart.zone);
    print_text(string_printf("%c%c%c %s %s (%cT %s GMT)", day[0], day[1], day[2], date.c_str(),
                             time.c_str(), daylight_letter(chart.daylight), zone.c_str()));
}

// The place after the moment: on the same line, or on a line of its own
// when the chart has a place but no name.
void print_place_line(const ChartInfo& chart) {
    // With both a name and a place the text continues on the moment's line after a blank. Without
    // a place only the coordinates follow.
    const bool has_name = !chart.name.empty();
    const bool has_place = !chart.location.empty();
    print_text(string_printf("%c%s%s%s\n", has_place && !has_name ? '\n' : ' ',
                             printable_text(chart.location).c_str(), has_place ? " " : "",
                             format_location(chart.longitude, chart.latitude)));
}

const char* second_block_title() {
    const int mode = settings.relationship;
    // The order of the tests matters: a progressed single chart wins over transits, and both win
    // over the relationship mode. The final "and" is left for a progressed chart in some other
    // mode.
    if (settings.progressed && mode == 0) return "Chart progressed to\n";
    if (settings.show_transit_influence) return "Transits for\n";
    if (mode == -5 || mode == -4) {
        if (settings.interpret) return mode == -5 ? "Progressions for\n" : "Transits for\n";
        if (settings.show_influences || settings.show_positions)
            return mode == -5 ? "Natal houses, planets progressed to\n"
                              : "Natal houses, transit planets for\n";
        return mode == -5 ? "Progressions for\n" : "Transits for\n";
    }
    // These two titles end in a blank, not a new line, because the header prints the second
    // chart's name right after them.
    if (mode == 1) return "planets for ";
    if (mode == -1) return "and ";
    return "and\n";
}

}  // namespace

void print_chart_header() {
    if (run_state.header_printed) return;
    // Set before anything is printed, so every later call in the run returns at once.
    run_state.header_printed = 1;

    const int mode = settings.relationship;
    const bool progressed_single = settings.progressed && mode == 0;
    // A progressed single chart shows the natal data first; chart_main then
    // holds the date the chart is progressed to.
    const ChartInfo& first = progressed_single ? chart_current : chart_main;
    const bool has_name = !first.name.empty();

    set_text_colour(15);
    if (mode == -1)
        print_text(string_printf("%s %s  dual chart ", PROGRAM_NAME, PROGRAM_VERSION));
    else if (mode == 1)
        print_text(string_printf("%s %s synastry chart, houses ", PROGRAM_NAME, PROGRAM_VERSION));
    else
        print_text(string_printf("%s %s chart ", PROGRAM_NAME, PROGRAM_VERSION));

    // A month of -1 marks a chart without a moment, and it is tested before the mode so that it
    // also applies to composite and midpoint charts.
    if (first.month == -1) {
        print_text("(No time or space)\n");
    } else if (mode == 2) {
        print_text("(Composite)\n");
    } else if (mode == 3) {
        print_text("(Time end space midpoint)\n");
    } else {
        // A name ends its line; without one the moment follows directly after "for".
        print_text(string_printf("for %s%s", printable_text(first.name).c_str(), has_name ? "\n" : ""));
        print_moment_line(first);
        print_place_line(first);
    }

    if (settings.show_horizon) print_text(settings.horizon_polar ? "Prime Vertical\n" : "Local Horizon\n");
    if (settings.sidereal && settings.sidereal_mode >= 0)
        print_text(string_printf("Sidereal zodiac: %s\n",
                                 sidereal_mode_name(settings.sidereal_mode).c_str()));

    if (!(settings.progressed || settings.show_transit_influence || mode == -4 || mode == -1 ||
          mode == 1 || mode == -5))
        return;
    print_text(second_block_title());
    // Follows the precedence used for the title. For a progressed single chart the two blocks swap
    // roles: chart_current was shown first, so chart_main comes here.
    const ChartInfo& second = progressed_single                ? chart_main
                              : settings.show_transit_influence ? chart_transit
                                                                : chart_slot2;
    // Completes the line that the title left open, even when the name is empty.
    if (mode == -1 || mode == 1) print_text(string_printf("%s\n", printable_text(second.name).c_str()));
    // A second chart of stored positions has no moment or place to show.
    if (chart_is_empty(second)) {
        print_text("(No time or space)\n");
        return;
    }
    print_moment_line(second);
    print_place_line(second);
}
