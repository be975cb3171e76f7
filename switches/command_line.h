// The switch language: splitting a line into items, processing the items,
// and the command-line runner.
#pragma once

#include <string>
#include <vector>

// Splits a line into items: blanks separate them, an item starting with a
// double quote runs to the next double quote, and the line ends at the first
// control character other than a tab.  Item 0 is the program name.  After
// 30 items a warning is shown and the rest is ignored.  Returns the count of
// items including item 0.
int split_line(const char* text, std::vector<std::string>& items);

// Processes items[1..].  Returns 1 when every item was processed, 0 when it
// stopped at an error (a message was shown), -1 when a switch was refused:
// by a deny flag (the line stops there) or in chart file mode (the line goes
// on without it).  Macros and command files nest at most 16 deep.
int process_switches(const std::vector<std::string>& items);

// The runner of typed command lines, macros and menu commands: restores
// chart_current from chart_main (when it holds a chart), splits the text,
// processes it and copies chart_current into chart_main, then asks for a
// recast.  Run from inside another line (a macro called by _M), it works on
// that line's chart and leaves the restore and the copy to the outer run.
// A null text does nothing and returns 1.
int run_command_line(const char* text);

// The same runner for an item list that is already split, as the console
// program's argv is (item 0 is the program name).
int run_command_items(const std::vector<std::string>& items);

// While on, the items come from a file read as data (every chart file,
// command file and the settings file, unless the user named it with _ic):
// switches that write files (_o, _o0, _os, >, the _X output files), run menu
// commands (_W), end the program (.), store macros (_M0), deny the user's
// later switches (_0) or trust another file (_ic) are refused with "not
// allowed now" and the line goes on.  The file reader sets it around such a
// file (and restores the value it found, since files may load others).
extern int chart_file_mode;

// Puts the switch processor's own state (macros, chart file mode) back to
// its initial value.
void reset_switches();
