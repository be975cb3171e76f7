#include "charts/dispatcher.h"

#include "charts/arabic_parts.h"
#include "charts/grid.h"
#include "charts/grid_lists.h"
#include "charts/astro_graph.h"
#include "charts/calendar_charts.h"
#include "charts/comparison_charts.h"
#include "charts/header.h"
#include "charts/horizon_charts.h"
#include "charts/influences.h"
#include "charts/position_list.h"
#include "charts/time_searches.h"
#include "charts/wheel.h"
#include "core/records.h"
#include "core/text_output.h"

namespace {

// Starts one chart of the run: the separator when a chart came before.
void begin_chart() {
    if (run_state.chart_printed) print_text("\n\n");
}

void end_chart() { run_state.chart_printed = 1; }

// Fills a grid with the house cusp aspects that smart cusps would drop, so
// that the grid display shows them all; the user's setting is put back
// whether or not the fill succeeded.
int fill_without_smart_cusps(bool comparison, int midpoints) {
    const int smart = settings.smart_cusps;
    settings.smart_cusps = 0;
    int ok = comparison ? fill_comparison_grid(midpoints) : fill_aspect_grid(0);
    settings.smart_cusps = smart;
    return ok;
}

}  // namespace

int print_text_charts(int progress_flag) {
    const bool comparison = settings.relationship < 0;
    // Whether the single-chart grid holds a fill made with the user's own
    // smart-cusps setting, so that the lists can reuse it.
    bool grid_valid = false;

    if (settings.show_positions) {
        begin_chart();
        if (settings.relationship >= 4)
            print_time_span();
        else
            print_position_list();
        end_chart();
    }
    if (settings.show_wheel) {
        begin_chart();
        print_wheel_chart();
        end_chart();
    }
    if (settings.show_grid) {
        begin_chart();
        if (!comparison) {
            if (!fill_without_smart_cusps(false, 0)) return 0;
            grid_valid = !settings.smart_cusps;
            print_aspect_grid();
            if (settings.grid_configurations) {
                print_text("\n");
                if (!grid_valid) {
                    if (!fill_aspect_grid(0)) return 0;
                    grid_valid = true;
                }
                find_configurations();
            }
        } else {
            if (!fill_without_smart_cusps(true, settings.grid_configurations)) return 0;
            print_comparison_grid();
        }
        end_chart();
    }
    if (settings.show_aspect_list) {
        begin_chart();
        if (!comparison) {
            if (!grid_valid) {
                if (!fill_aspect_grid(0)) return 0;
                grid_valid = true;
            }
            print_aspect_list();
        } else {
            if (!fill_comparison_grid(0)) return 0;
            print_comparison_aspects();
        }
        end_chart();
    }
    if (settings.show_midpoints) {
        begin_chart();
        if (!comparison) {
            if (!grid_valid) {
                if (!fill_aspect_grid(0)) return 0;
                grid_valid = true;
            }
            print_midpoint_list();
        } else {
            if (!fill_comparison_grid(1)) return 0;
            print_comparison_midpoints();
        }
        end_chart();
    }
    if (settings.show_horizon) {
        begin_chart();
        if (settings.horizon_rise_set)
            search_horizon_events();
        else
            print_horizon_chart();
        end_chart();
    }
    if (settings.show_space) {
        begin_chart();
        print_space_chart();
        end_chart();
    }
    if (settings.show_sectors) {
        begin_chart();
        if (!run_state.chart_printed) print_chart_header();
        print_sector_chart();
        end_chart();
    }
    if (settings.show_influences) {
        begin_chart();
        print_influence_chart();
        end_chart();
    }
    if (settings.show_astro_graph) {
        begin_chart();
        print_astro_graph();
        end_chart();
    }
    if (settings.show_calendar) {
        begin_chart();
        if (settings.calendar_year)
            print_year_calendar();
        else
            print_month_calendar();
        end_chart();
    }
    if (settings.show_day_search) {
        begin_chart();
        search_day_events(progress_flag);
        end_chart();
    }
    if (settings.show_day_influence) {
        begin_chart();
        day_aspects_by_influence();
        end_chart();
    }
    if (settings.show_ephemeris) {
        begin_chart();
        print_ephemeris();
        end_chart();
    }
    if (settings.show_transit_search) {
        begin_chart();
        search_transits(progress_flag);
        end_chart();
    }
    if (settings.show_transit_influence) {
        begin_chart();
        transits_by_influence(progress_flag);
        end_chart();
    }
    if (settings.parts_mode != 0) {
        begin_chart();
        print_arabic_parts();
        end_chart();
    }

    if (!run_state.chart_printed) {
        // Nothing was asked for: the position list is the default chart.  The
        // user's chart selection is left as it was, so that a later command
        // that asks for another chart does not bring the list along.
        const int positions = settings.show_positions;
        settings.show_positions = 1;
        int ok = print_text_charts(progress_flag);
        settings.show_positions = positions;
        end_chart();
        return ok;
    }
    return 1;
}
