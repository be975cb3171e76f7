#pragma once
#include <string>
#include <vector>
// Runs a command line given as items (item 0 is the program name), exactly
// as a typed command line.  Returns 1 when every switch succeeded.
int run_command_line(const std::vector<std::string>& items);
