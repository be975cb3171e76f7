#include "app/driver.h"

#include <array>

#include "app/not_built.h"
#include "astro/grid_engine.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/houses.h"
#include "astro/records_adapter.h"
#include "charts/dispatcher.h"
#include "charts/json_chart.h"
#include "search/event_json.h"
#include "core/graphics_settings.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "graphics/graphics_pass.h"
#include "search/relationship.h"
#include "switches/chart_files.h"
#include "switches/command_line.h"
#include "switches/help.h"

namespace {

// Puts back the zone, daylight and place of the chart `before` when the
// current chart still has its moment.
void keep_place_of(const ChartInfo& before) {
    ChartInfo& c = chart_current;
    if (c.month != before.month || c.day != before.day || c.year != before.year || c.time != before.time)
        return;
    c.zone = before.zone;
    c.daylight = before.daylight;
    c.longitude = before.longitude;
    c.latitude = before.latitude;
}

}  // namespace

int start_up(const std::vector<std::string>& items) {
    run_state.output = window_sentinel();
    ChartInfo* const slots[] = {&chart_slot2, &chart_slot3, &chart_slot4, &chart_transit};
    const ChartInfo before[] = {chart_slot2, chart_slot3, chart_slot4, chart_transit};
    // The settings file's zone, daylight and place (-z, -z0, -zl) are the
    // defaults of the charts cast for "now" and the like; the chart the
    // program starts with keeps its own, unless the file gives it a moment
    // of its own.  So a settings file written and read back moves no chart.
    const ChartInfo start_chart = chart_current;
    read_command_file("orrerium.dat", 1, true);
    keep_place_of(start_chart);
    const int result = run_command_items(items);
    // After start-up the slots hold the current chart, except a slot that the
    // settings file or the command line filled on purpose (a second chart
    // for _i2 or _r, a search period, or the date to progress to, which each
    // run takes from chart_transit): that one keeps it.
    for (int i = 0; i < 4; i++)
        if (*slots[i] == before[i]) *slots[i] = chart_current;
    // Sizing and showing the window, the menu check marks and the animation
    // timer belong to the window shell.
    return result;
}

namespace {

// Object 17 is the south node when positions do not come from the library
// or the chart is not geocentric.  The change lasts for the program's life.
void apply_south_node() {
    if (settings.use_ephemeris && settings.center_object == 0) return;
    object_name[OBJ_LILITH] = "S.Node";
    object_meaning[OBJ_LILITH] = "karmic past, and area of experience but little growth";
    object_rules[OBJ_LILITH] = 5;
}

void apply_restrictions() {
    auto restrict_range = [](int first, int last) {
        for (int i = first; i <= last; i++) restrict[i] = restrict_transit[i] = 1;
    };
    if (!settings.include_cusps) restrict_range(OBJ_ASCENDANT, OBJ_CUSP_LAST);
    if (!settings.include_uranians) restrict_range(OBJ_URANIAN_FIRST, OBJ_URANIAN_LAST);
    if (settings.stars_mode == 0) restrict_range(OBJ_STAR_FIRST, OBJ_STAR_LAST);
}

// Moves chart_current by day_offset days.  The offset is applied once and
// then cleared, so a repaint does not move the chart again.  A chart of
// stored positions has no date to move, and stays as it is.
void apply_day_offset() {
    if (settings.day_offset == 0) return;
    if (chart_current.month < 1) {
        settings.day_offset = 0;
        return;
    }
    double jd = julian_day_number(chart_current.month, chart_current.day + settings.day_offset,
                                  chart_current.year);
    run_state.julian_day = jd;
    int month, day, year;
    calendar_date(jd, &month, &day, &year);
    chart_current.month = month;
    chart_current.day = day;
    chart_current.year = year;
    settings.day_offset = 0;
}

// Abbreviations of aspects 1 and 2 set aside while parallels show as
// "Par" and "CPr", so that the user's own (`_AA`) come back afterwards.
std::array<std::string, 3> plain_abbrev;

void apply_parallel_abbreviations() {
    static const char* const parallel[3] = {"", "Par", "CPr"};
    for (int a = 1; a <= 2; a++) {
        if (settings.aspects_parallel) {
            if (aspect_abbrev[a] != parallel[a]) plain_abbrev[a] = aspect_abbrev[a];
            aspect_abbrev[a] = parallel[a];
        } else if (aspect_abbrev[a] == parallel[a]) {
            aspect_abbrev[a] = plain_abbrev[a].empty() ? INITIAL_ASPECT_ABBREV[a] : plain_abbrev[a];
        }
    }
}

}  // namespace

void reset_driver() { plain_abbrev = {}; }

namespace {

// A run that shows only the risings and settings of a day, and writes no
// chart, uses no house: the cast takes equal houses, so that no house
// system's warning about the latitude concerns what is not shown.
bool only_horizon_events() {
    const UserSettings& s = settings;
    const int others = s.show_positions + s.show_wheel + s.show_grid + s.show_aspect_list +
                       s.show_midpoints + s.show_space + s.show_sectors + s.show_influences +
                       s.show_astro_graph + s.show_calendar + s.show_day_search +
                       s.show_day_influence + s.show_ephemeris + s.show_transit_search +
                       s.show_transit_influence;
    return s.show_horizon && s.horizon_rise_set && others == 0 && !s.graphics &&
           !s.write_chart_file && !json_output.on;
}

// What every run of a chart starts from: nothing printed yet, and the
// colours, names and restrictions that the settings imply.
void begin_chart_run() {
    run_state.header_printed = 0;
    run_state.chart_printed = 0;
    run_state.ephemeris_error = 0;
    derive_object_colours();
    apply_south_node();
    apply_parallel_abbreviations();
    apply_restrictions();
}

void run_chart_once_warned() {
    run_state.text_line = 0;
    begin_chart_run();

    // A run that asks for a chart not built yet stops before it opens (and
    // so empties) its output file.
    if (const char* missing = not_built_selection()) {
        report_not_available(missing);
        return;
    }

    // Text meant for a file that cannot be written is not shown instead:
    // the run stops with the writer's error.
    if (!open_run_output()) return;
    // The default colour is set once the run's destination is known: with
    // ANSI colours on, setting it writes an escape sequence, which belongs
    // in the file when the text goes to one.
    set_text_colour(-1);

    bool cast = true;
    bool drawn = true;
    if (!show_help_screens()) {
        apply_day_offset();
        if (settings.progressed && settings.relationship == 0 && graphics_settings.animation == 0 &&
            !settings.show_day_search)
            chart_main = chart_transit;

        // Relationship charts are cast on every run; they leave the combined
        // chart in the positions, so the next single chart is cast afresh.
        // One that could not be cast has shown why, and nothing of it is
        // displayed.
        if (settings.relationship != 0) {
            cast = cast_relationship() != 0;
            window_state.recast = 1;
        } else {
            if (window_state.recast) {
                window_state.recast = 0;
                ScopedSetting<int> houses(settings.house_system,
                                          only_horizon_events() ? HOUSES_EQUAL : settings.house_system);
                cast_chart();
            }
            if (!settings.progressed) chart_main = chart_current;
        }

        // A failed relationship cast leaves nothing to print or save.
        if (cast) {
            const bool json_events = json_output.on && !settings.graphics && json_lists_search_events();
            if (settings.graphics) {
                drawn = run_graphics_output() != 0;
            } else if (json_events) {
                // The listing is printed as always (or, when the JSON takes
                // standard output, only kept), each event line's text going
                // into its record.
                SearchEventLog log;
                set_text_tap(&log.text, json_to_standard_output());
                print_text_charts(run_state.progress_search, &log);
                set_text_tap(nullptr, false);
                write_json_search_events(log);
            } else if (!json_to_standard_output()) {
                print_text_charts(run_state.progress_search);
            }
            if (settings.write_chart_file) write_chart_file();
            if (json_output.on && !json_events) write_json_chart();
        }
    }

    // A run whose chart could not be cast or drawn has written nothing worth
    // keeping: the output file it named keeps what it held before.
    if (cast && drawn)
        close_run_output();
    else
        abandon_run_output();
    release_aspect_grid();
}

}  // namespace

bool prepare_single_json_chart() {
    begin_chart_run();
    if (not_built_selection() || settings.relationship != 0 || settings.progressed || settings.interpret ||
        !window_state.recast || chart_is_empty(chart_current))
        return false;
    apply_day_offset();
    return true;
}

std::string run_json_chart() {
    begin_warnings_once();
    std::string json;
    run_state.header_printed = 0;
    run_state.chart_printed = 0;
    run_state.ephemeris_error = 0;
    derive_object_colours();
    apply_south_node();
    apply_parallel_abbreviations();
    apply_restrictions();
    if (const char* missing = not_built_selection()) {
        report_not_available(missing);
    } else if (settings.relationship != 0) {
        report_not_available("The JSON form of a relationship chart");
    } else {
        apply_day_offset();
        if (settings.progressed && graphics_settings.animation == 0 && !settings.show_day_search)
            chart_main = chart_transit;
        if (window_state.recast) {
            window_state.recast = 0;
            cast_chart();
        }
        if (!settings.progressed) chart_main = chart_current;
        json = chart_json();
    }
    release_aspect_grid();
    end_warnings_once();
    return json;
}

std::string run_text_chart() {
    std::string text;
    set_text_tap(&text, true);
    run_chart();
    set_text_tap(nullptr, false);
    return text;
}

void run_chart() {
    // A chart that casts many times (an ephemeris, the sectors, a search)
    // shows each of its warnings once in a run; the window's next run shows
    // them again.
    begin_warnings_once();
    run_chart_once_warned();
    end_warnings_once();
}

int run_console(const std::vector<std::string>& items) {
    // A command line stopped by an error (a chart file that could not be
    // read, say) shows no chart: the user must not take another for it.
    const bool complete = start_up(items) != 0;
    if (complete) run_chart();
    const bool written = finish_standard_output() != 0;
    return complete && written && error_boxes_shown == 0 ? 0 : 1;
}
