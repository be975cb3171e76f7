#include "switches/command_line.h"

int chart_file_mode = 0;

// Placeholder: the switch processor is not built yet; these ignore their input.
int split_line(const char*, std::vector<std::string>& items) {
    items.assign(1, "Orrerium");
    return 1;
}
int process_switches(const std::vector<std::string>&) { return 1; }
int run_command_line(const char*) { return 1; }
int run_command_items(const std::vector<std::string>&) { return 1; }
