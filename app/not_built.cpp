#include "app/not_built.h"

#include "core/graphics_settings.h"
#include "core/records.h"

namespace {

struct NotBuilt {
    const char* name;    // names the chart and its switch in the error
    bool (*selected)();  // whether the settings of this run ask for it
};

// One row a chart or screen; remove a row when its chart is built.
constexpr NotBuilt NOT_BUILT[] = {
    {"The graphics output (/X)", [] { return settings.graphics != 0 || graphics_settings.animation != 0; }},
};

}  // namespace

const char* not_built_selection() {
    for (const NotBuilt& row : NOT_BUILT)
        if (row.selected()) return row.name;
    return nullptr;
}
