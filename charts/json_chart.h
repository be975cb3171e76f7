// The cast chart as JSON, for scripts and other programs: the chart's
// data, every listed object's position, speeds, latitude and house, the
// house cusps, the angles and the aspects with their orbs.  The layout is
// described by data/chart.schema.json and in the README.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "astro/positions.h"
#include "core/records.h"

struct AspectGrid;
struct AspectPick;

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

// The names and angles a chart's JSON writes.
struct ChartJsonNames {
    std::array<std::string, OBJECT_COUNT> objects;
    std::array<std::string, ASPECT_LAST + 1> aspects, abbreviations;
    std::array<double, ASPECT_LAST + 1> angles{};
};
// The program's names as they stand now.
ChartJsonNames chart_json_names();

// The zone name of a chart's record checked against the zone's own offsets
// at its moment, looked up once: the name is written only while the
// record's offsets are still the zone's.
struct ZoneNameCheck {
    std::string name;  // empty when the zone is unknown or the record has none
    double zone = 0.0, daylight = 0.0;
};
ZoneNameCheck zone_name_check(const ChartInfo& chart);

// Everything the JSON of a single chart (not a relationship) shows, as
// values: the record as cast, its positions and cast state, the filled
// single-chart grid and its aspects strongest first, and the settings the
// JSON reports.  chart_json() writes the records' chart through it.
struct SingleChartValues {
    const ChartInfo* chart = nullptr;
    const ChartPositions* positions = nullptr;
    const CastState* state = nullptr;
    const AspectGrid* grid = nullptr;
    const std::vector<AspectPick>* aspects = nullptr;
    const std::array<int, OBJECT_COUNT>* restrict = nullptr;  // of the cast
    const ChartJsonNames* names = nullptr;
    const ZoneNameCheck* zone = nullptr;
    int house_system = 0, sidereal = 0, sidereal_mode = -1, use_ephemeris = 1;
    int center_object = 0, aspects_parallel = 0;
    // With =I: the paragraphs of the interpretation, which come from the
    // records (the records' chart alone has them).
    bool interpreted = false;
};
std::string single_chart_json(const SingleChartValues& values);
// The members of that JSON's object (the object itself is the caller's).
class JsonSink;
void write_single_chart_members(const SingleChartValues& values, JsonSink& sink);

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
