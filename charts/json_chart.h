// The cast chart as JSON, for scripts and other programs: the chart's
// data, every listed object's position, speeds, latitude and house, the
// house cusps, the angles and the aspects with their orbs.  The layout is
// described by data/chart.schema.json and in the README.
#pragma once

#include <string>

struct JsonOutput {
    int on = 0;             // _oj: write the JSON chart after the run
    std::string file_name;  // "-" for standard output
};
extern JsonOutput json_output;
void reset_json_output();

// Whether the JSON chart takes standard output (in place of the text charts).
bool json_to_standard_output();

// The JSON text of the chart in chart_positions and cast_state; fills the
// aspect grid.  An empty text when the grid cannot be allocated.
std::string chart_json();

// Writes chart_json() where json_output names (a file goes through the file
// writer).  Comparison charts have no JSON form yet: that is an error.
// Returns 1, or 0 after an error.
int write_json_chart();

// Whether the run lists the events of a search (the day, transit, horizon
// or eclipse search): _oj then writes those events as JSON Lines, one
// object a line (search/event_json.h), in place of the chart.
bool json_lists_search_events();

struct SearchEventLog;
// Writes the log's JSON Lines where json_output names.  Returns 1, or 0
// after an error.
int write_json_search_events(const SearchEventLog& log);
