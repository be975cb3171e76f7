#include "charts/dispatcher.h"

#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
#include "charts/arabic_parts.h"
#include "charts/astro_graph.h"
#include "charts/calendar_charts.h"
#include "charts/comparison_charts.h"
#include "charts/grid.h"
#include "charts/grid_lists.h"
#include "charts/header.h"
#include "charts/horizon_charts.h"
#include "charts/influences.h"
#include "charts/position_list.h"
#include "charts/wheel.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "search/day_events.h"
#include "search/eclipses.h"
#include "search/horizon_events.h"
#include "search/search_threads.h"
#include "search/transits.h"

namespace {

// Starts one chart of the run: the separator when a chart came before.
void begin_chart() {
    if (run_state.chart_printed) print_text("\n\n");
}

void end_chart() { run_state.chart_printed = 1; }

// One chart of the fixed order, run when its setting is on.
template <typename Chart>
void chart_step(int on, Chart chart) {
    if (!on) return;
    begin_chart();
    chart();
    end_chart();
}

// Fills a grid with the house cusp aspects that smart cusps would drop, so
// that the grid display shows them all; the user's setting is put back
// whether or not the fill succeeded.
int fill_without_smart_cusps(bool comparison, int midpoints) {
    ScopedSetting<int> all_cusps(settings.smart_cusps, 0);
    return comparison ? fill_comparison_grid(midpoints) : fill_aspect_grid(0);
}

// Makes the single-chart grid hold a fill made with the user's own
// smart-cusps setting, filling it only when this call has none yet.
// Returns 0 when the grid cannot be allocated.
int fill_user_grid(bool& grid_valid) {
    if (grid_valid) return 1;
    if (!fill_aspect_grid(0)) return 0;
    grid_valid = true;
    return 1;
}

// One list chart: a single chart's list from the user's grid, or a
// comparison list from the comparison grid of aspects or of midpoints.
// Returns 0 when the grid cannot be allocated.
int list_step(bool comparison, bool& grid_valid, int midpoints, void (*single)(), void (*compared)()) {
    begin_chart();
    if (!comparison) {
        if (!fill_user_grid(grid_valid)) return 0;
        single();
    } else {
        if (!fill_comparison_grid(midpoints)) return 0;
        compared();
    }
    end_chart();
    return 1;
}

}  // namespace

int print_text_charts(int progress_flag, SearchEventLog* log) {
    const bool comparison = settings.relationship < 0;
    // Whether the single-chart grid holds a fill made with the user's own
    // smart-cusps setting, so that the lists can reuse it.
    bool grid_valid = false;

    chart_step(settings.show_positions, [] {
        if (settings.relationship >= 4)
            print_time_span();
        else
            print_position_list();
    });
    chart_step(settings.show_wheel, print_wheel_chart);
    if (settings.show_grid) {
        begin_chart();
        if (!comparison) {
            if (!fill_without_smart_cusps(false, 0)) return 0;
            grid_valid = !settings.smart_cusps;
            print_aspect_grid();
            if (settings.grid_configurations) {
                print_text("\n");
                if (!fill_user_grid(grid_valid)) return 0;
                find_configurations();
            }
        } else {
            if (!fill_without_smart_cusps(true, settings.grid_configurations)) return 0;
            print_comparison_grid();
        }
        end_chart();
    }
    if (settings.show_aspect_list &&
        !list_step(comparison, grid_valid, 0, print_aspect_list, print_comparison_aspects))
        return 0;
    if (settings.show_midpoints &&
        !list_step(comparison, grid_valid, 1, print_midpoint_list, print_comparison_midpoints))
        return 0;
    chart_step(settings.show_horizon, [log] {
        if (settings.horizon_rise_set)
            search_horizon_events(log);
        else
            print_horizon_chart();
    });
    chart_step(settings.show_space, print_space_chart);
    chart_step(settings.show_sectors, [] {
        // The sector chart prints no header of its own: the first chart of
        // the run brings it, unless the chart has no sectors to show (the
        // chart then says so alone).
        if (!sector_chart_possible()) return;
        if (!run_state.chart_printed) print_chart_header();
        print_sector_chart();
    });
    chart_step(settings.show_influences, print_influence_chart);
    chart_step(settings.show_astro_graph, print_astro_graph);
    chart_step(settings.show_calendar, [] {
        if (settings.calendar_year)
            print_year_calendar();
        else
            print_month_calendar();
    });
    chart_step(settings.show_day_search, [progress_flag, log] { search_day_events(progress_flag, log); });
    chart_step(settings.show_day_influence, [log] { day_aspects_by_influence(log); });
    chart_step(settings.show_ephemeris, print_ephemeris);
    // A month or year of the daily search lists the eclipses among its events.
    chart_step(settings.show_eclipses &&
                   !(settings.show_day_search && settings.search_long_span && !progress_flag),
               [log] { search_eclipses(log); });
    chart_step(settings.show_transit_search, [progress_flag, log] { search_transits(progress_flag, log, search_thread_count(settings.search_threads)); });
    chart_step(settings.show_transit_influence, [progress_flag, log] {
        if (!transits_by_influence_ready(progress_flag)) return;
        print_chart_header();
        transits_by_influence(progress_flag, log);
    });
    chart_step(settings.parts_mode != 0, print_arabic_parts);

    if (!run_state.chart_printed) {
        // Nothing was asked for: the position list is the default chart.  The
        // user's chart selection is left as it was, so that a later command
        // that asks for another chart does not bring the list along.
        int ok;
        {
            ScopedSetting<int> positions(settings.show_positions, 1);
            ok = print_text_charts(progress_flag, log);
        }
        end_chart();
        return ok;
    }
    return 1;
}
