#pragma once
// Writes the chart info or positions file named by _o / _o0.  Returns 1 on success.
int write_chart_file();
// Reads a command file (such as the settings file) through the data-file
// search.  With `silent`, a missing file is not an error.  Returns 1 on success.
int read_command_file(const char* name, int silent);
