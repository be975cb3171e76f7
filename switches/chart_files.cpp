#include "switches/chart_files.h"

#include <cstring>

#include "core/records.h"
#include "core/text_output.h"
#include "switches/chart_values.h"

// Placeholder: chart files are not built yet; this writes nothing.
int write_chart_file() { return 1; }

// Placeholder: command files are not built yet; this reads nothing.
int read_command_file(const char*, int) { return 1; }

// Placeholder: only the names "nul", "set" and "now" are known until chart
// files are built; every other name is missing.
int read_chart_file(const char* name, int slot) {
    ChartInfo* target = slot == 2   ? &chart_slot2
                        : slot == 3 ? &chart_slot3
                        : slot == 4 ? &chart_slot4
                                    : &chart_current;
    if (name && std::strcmp(name, "nul") == 0) return run_state.have_chart = 1;
    if (name && std::strcmp(name, "set") == 0) *target = chart_set;
    else if (name && std::strcmp(name, "now") == 0) *target = now_chart();
    else {
        show_error(string_printf("File %s not found.", name ? name : "").c_str());
        return 0;
    }
    return run_state.have_chart = 1;
}
