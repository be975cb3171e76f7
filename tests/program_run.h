// Runs the whole program on a command line and returns its text.
#pragma once

#include <string>
#include <vector>

#include "app/driver.h"
#include "app/reset.h"
#include "core/records.h"
#include "output_capture.h"

// The text of one start-up and run with the command line items given (item
// 0 is the program name).  A MessageCapture made by the caller beforehand
// sees the run's message boxes.
inline std::string run_program_text(const std::vector<std::string>& items) {
    reset_all();
    OutputCapture out;
    start_up(items);
    run_chart();
    return out.text();
}
