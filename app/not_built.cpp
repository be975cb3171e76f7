#include "app/not_built.h"

#include "core/graphics_settings.h"
#include "core/records.h"
#include "graphics/graphic_charts.h"
#include "graphics/graphics_pass.h"

namespace {

struct NotBuilt {
    const char* name;    // names the chart and its switch in the error
    bool (*selected)();  // whether the settings of this run ask for it
};

// The graphic chart mode of this run, when the run draws one.
int graphic_mode() {
    if (!settings.graphics) return 0;
    return graphics_state.chart_mode ? graphics_state.chart_mode : chart_mode_for_settings();
}

// One row a chart or screen; remove a row when its chart is built.
constexpr NotBuilt NOT_BUILT[] = {
    {"The graphic astro-graph (/L /X)", [] { return graphic_mode() == 9; }},
    {"The world map and globes (/XW, /XG, /XP)", [] { return graphic_mode() >= 11 && graphic_mode() <= 13; }},
};

}  // namespace

const char* not_built_selection() {
    for (const NotBuilt& row : NOT_BUILT)
        if (row.selected()) return row.name;
    return nullptr;
}
