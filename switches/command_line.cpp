#include "switches/command_line.h"

// Placeholder: the switch processor is not built yet; this ignores the items.
int run_command_line(const std::vector<std::string>&) { return 1; }
