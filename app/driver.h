// The start-up sequence and the per-run action.
#pragma once

#include <string>
#include <vector>

// Runs the start-up sequence with the program's command line (item 0 is the
// program name).  Returns what the command line's run returned: 1, 0 when
// an error stopped it, -1 when a switch was refused.
int start_up(const std::vector<std::string>& items);

// The per-run action: cast when asked, then print or draw every chart asked for.
void run_chart();

// The per-run action with the text charts' characters kept rather than
// printed: the text a run prints to standard output.
std::string run_text_chart();

// The run of a chart as JSON, as a run with =oj - makes it, but writing
// nothing: no text or graphic chart, no file.  An empty text when the run
// has no JSON form (a relationship chart, a chart not built) after saying why.
std::string run_json_chart();

// The steps of run_json_chart before its cast.  True when what follows is
// a single chart's cast of chart_current with the settings and its JSON,
// which a caller may then make from values (app/chart_job.h); false when
// the chart needs the records all the way (a relationship, a progression,
// an interpretation, a part not built), and the caller starts again and
// calls run_json_chart.
bool prepare_single_json_chart();

// The console program once the platform is installed and the state reset:
// start-up, then one run unless the command line stopped on an error.
// Returns the exit status: 0 when no error was reported and everything
// written reached its file or standard output, 1 otherwise.
int run_console(const std::vector<std::string>& items);

// Puts the driver's own state back to its initial value.
void reset_driver();
