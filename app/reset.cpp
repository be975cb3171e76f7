/*
 * Returns the program's global state to its starting values, partly by assigning fresh structs and
 * partly by calling the subsystems' own resets. The two entry points nest: the full reset runs the
 * per-request one and then adds the ephemeris reset. The search thread cap is read from the
 * environment again on every run, so a changed variable counts from the next reset.
 */
#include "app/reset.h"

#include <cstdlib>
#include <cstring>

#include "app/driver.h"
#include "astro/grid_engine.h"
#include "astro/ephemeris.h"
#include "astro/formulas.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "charts/json_chart.h"
#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "graphics/graphic_charts.h"
#include "graphics/graphics_pass.h"
#include "graphics/world_map.h"
#include "interpret/interpretation.h"
#include "search/relationship.h"
#include "switches/chart_files.h"
#include "switches/command_line.h"

namespace {

// ORRERIUM_THREADS caps the threads of a long search, as _YT does: a whole
// number from 1 to 4096; any other value is left alone.
int threads_from_environment() {
    const char* text = getenv("ORRERIUM_THREADS");
    // The length limit comes before the conversion, so the number cannot overflow a long: "0008"
    // gives 8, but "00008" gives 0.
    if (!text || !*text || std::strlen(text) > 4) return 0;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    // A tail such as "8x" leaves end on the x and gives 0.
    return *end == 0 && n >= 1 && n <= 4096 ? static_cast<int>(n) : 0;
}

}  // namespace

void reset_all() {
    reset_for_request();
    reset_ephemeris();
}

void reset_for_request() {
    reset_records();
    settings.search_threads = threads_from_environment();
    reset_text_output();
    reset_driver();
    reset_vocabulary();
    window_state = WindowState{};
    graphics_settings = GraphicsSettings{};
    graphics_state = GraphicsState{};
    reset_graphics();
    reset_graphic_charts();
    reset_world_map();
    reset_positions();
    reset_formulas();
    reset_relationship();
    reset_aspect_grid();
    reset_influences();
    reset_switches();
    reset_interpretation();
    reset_chart_files();
    reset_stars();
    reset_json_output();
}
