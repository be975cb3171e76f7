// The switch language: splitting a line into items, processing the items,
// and the command-line runner.
#pragma once

#include <string>
#include <vector>

// Splits a line into items.  Item 0 is the program name.  Returns the count
// of items including item 0.
int split_line(const char* text, std::vector<std::string>& items);

// Processes items[1..].  Returns 1 when every item was processed, 0 when it
// stopped at an error (a message was shown), -1 when a file switch was
// refused because file access is denied.
int process_switches(const std::vector<std::string>& items);

// The runner of typed command lines, macros and menu commands: restores
// chart_current from chart_main (when it holds a chart), splits the text,
// processes it and copies chart_current into chart_main.
int run_command_line(const char* text);

// The same runner for an item list that is already split, as the console
// program's argv is (item 0 is the program name).
int run_command_items(const std::vector<std::string>& items);

// While on, the items come from a file loaded as a chart: switches that write
// files, run menu commands or programs, or end the program are refused.
extern int chart_file_mode;

// Puts the switch processor's own state (macros, chart file mode) back to
// its initial value.
void reset_switches();
