#include "switches/chart_files.h"

// Placeholder: chart files are not built yet; this writes nothing.
int write_chart_file() { return 1; }

// Placeholder: command files are not built yet; this reads nothing.
int read_command_file(const char*, int) { return 1; }
