// Chart info files, positions files and command files: the readers and the
// writer.
#pragma once

// Command files may read further command files (a file's `_i` switch), at
// most this deep; a deeper one is refused with an error.
constexpr int COMMAND_FILE_DEPTH_LIMIT = 16;
// Command files being read at the moment, outermost included.
extern int command_file_depth;

// Reads a chart file into a chart slot: 1 chart_current, 2..4 chart_slot2
// to chart_slot4.  The names "nul", "set" and "now" are recognised; any
// other name is looked for along the data-file search.  The slot changes
// only when the whole read succeeded.  Returns 1 on success, 0 on failure
// (a message has been shown).  A byte-order mark at the start is skipped.
// The switches of a file are run as data (chart_file_mode), whatever the
// file's first line says.
int read_chart_file(const char* name, int slot);

// The same, where `trusted` runs the switches of a command file with the
// full power of the command line: only for a file that the user named as a
// trusted command file (_ic).
int read_chart_file_as(const char* name, int slot, int trusted);

// Reads a command file (such as the settings file) through the data-file
// search and runs every line of switches as data, as a chart file's are.
// With `silent`, a missing file is not reported.  Every message names the
// file and the line; with `keep_going` (the settings file) a line stopped by
// an error does not stop the later lines.  Returns 1 when every line
// succeeded.
int read_command_file(const char* name, int silent, bool keep_going = false);

// Writes the chart info or positions file named by chart_file_name, in the
// form chosen by write_positions_file and old_style_files.  Returns 1 on
// success.
int write_chart_file();

// Puts the state of this file back to its initial value.
void reset_chart_files();
