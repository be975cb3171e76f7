// Test helpers for the graphic charts: a whole run of the program that
// draws one chart into a file, or onto a window that records what it gets.
#pragma once

#include <string>
#include <vector>

#include "app/driver.h"
#include "picture_files.h"

inline std::string test_data(const char* name) { return std::string(ORRERIUM_TEST_DATA_DIR) + "/" + name; }

// One start-up and run of "orrerium =X <switches>" drawing into `path` as
// `kind` at width x height (0 for the default).  `adjust` runs after the
// switches, for the options that have no switch here.  Returns the number
// of error boxes shown.
inline int draw_chart_file(const std::vector<std::string>& switches, const std::string& kind, const std::string& path,
                           int width, int height, void (*adjust)() = nullptr) {
    reset_all();
    MessageCapture messages;
    std::vector<std::string> items{"orrerium", "=X"};
    items.insert(items.end(), switches.begin(), switches.end());
    start_up(items);
    choose_file_kind(kind);
    graphics_settings.width = width;
    graphics_settings.height = height;
    graphics_state.output_name = path;
    if (adjust) adjust();
    OutputCapture out;
    run_chart();
    for (const std::string& m : messages.messages)
        if (m.find("Error") != std::string::npos) ADD_FAILURE() << m;
    return messages.errors;
}
