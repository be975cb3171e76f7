// The start-up sequence and the per-run action.
#pragma once

#include <string>
#include <vector>

// Runs the start-up sequence with the program's command line (item 0 is the
// program name).  Returns 0 when the command line stopped on an error (a
// chart file that could not be read among them): the console then prints
// no chart for the run.
int start_up(const std::vector<std::string>& items);

// The per-run action: cast when asked, then print or draw every chart asked for.
void run_chart();

// Puts the driver's own state back to its initial value.
void reset_driver();
