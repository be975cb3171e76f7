#include "switches/chart_files.h"

// Placeholder: chart files are not built yet; this writes nothing.
int write_chart_file() { return 1; }

// Placeholder: command files are not built yet; this reads nothing.
int read_command_file(const char*, int) { return 1; }

#include "core/text_output.h"

// Placeholder: chart files are not built yet; every name is missing.
int read_chart_file(const char* name, int) {
    show_error(string_printf("File %s not found.", name ? name : "").c_str());
    return 0;
}
