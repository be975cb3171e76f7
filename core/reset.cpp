#include "core/records.h"
#include "core/vocabulary.h"
#include "core/window_state.h"
#include "astro/formulas.h"
#include "astro/positions.h"
#include "graphics/graphics_settings.h"
#include "switches/chart_files.h"
#include "switches/command_line.h"

WindowState window_state;

void reset_all() {
    reset_records();
    reset_vocabulary();
    window_state = WindowState{};
    graphics_settings = GraphicsSettings{};
    reset_positions();
    reset_formulas();
    reset_switches();
    reset_chart_files();
}
