#pragma once
// Writes the chart info or positions file named by _o / _o0.  Returns 1 on success.
int write_chart_file();
// Reads a command file (such as the settings file) through the data-file
// search.  With `silent`, a missing file is not an error.  Returns 1 on success.
int read_command_file(const char* name, int silent);
// Reads a chart file into slot 1 (chart_current) or 2..4 (chart_slot2..4).
// Returns 1 on success; 0 after showing an error.
int read_chart_file(const char* name, int slot);
