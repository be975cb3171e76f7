/*
 * Puts shared state back to its starting values by replacing records and calling the subsystems'
 * own reset functions, with reset_records first.
 */
#include "core/driver.h"
#include "core/records.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "astro/ephemeris.h"
#include "astro/formulas.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "charts/grid.h"
#include "charts/influences.h"
#include "graphics/graphics_settings.h"
#include "interpret/interpretation.h"
#include "search/relationship.h"
#include "switches/chart_files.h"
#include "switches/command_line.h"

WindowState window_state;

void reset_all() {
    reset_records();
    reset_driver();
    reset_vocabulary();
    window_state = WindowState{};
    // reset_records leaves the graphics records as they are, although core/records.cpp defines
    // them, so they are replaced here.
    graphics_settings = GraphicsSettings{};
    graphics_state = GraphicsState{};
    reset_positions();
    reset_formulas();
    chart1_positions = ChartPositions{};
    chart2_positions = ChartPositions{};
    reset_aspect_grid();
    reset_influences();
    reset_switches();
    reset_interpretation();
    reset_chart_files();
    reset_ephemeris();
    reset_stars();
}
