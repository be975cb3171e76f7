// The start-up sequence and the per-run action.
#pragma once

#include <string>
#include <vector>

// Runs the start-up sequence with the program's command line (item 0 is the
// program name).  Returns what the command line's run returned: 1, 0 when
// an error stopped it, -1 when a switch was refused.
int start_up(const std::vector<std::string>& items);

// The per-run action: cast when asked, then print or draw every chart asked for.
void run_chart();

// Puts the driver's own state back to its initial value.
void reset_driver();
