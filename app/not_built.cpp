#include "app/not_built.h"

#include <array>

namespace {

struct NotBuilt {
    const char* name;    // names the chart and its switch in the error
    bool (*selected)();  // whether the settings of this run ask for it
};

// One row a chart or screen; remove a row when its chart is built.  Every
// chart is built now.
constexpr std::array<NotBuilt, 0> NOT_BUILT{};

}  // namespace

const char* not_built_selection() {
    for (const NotBuilt& row : NOT_BUILT)
        if (row.selected()) return row.name;
    return nullptr;
}
