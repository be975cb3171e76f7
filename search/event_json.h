// Search events as JSON Lines: one object a line for every event line a
// search prints, with the event's kind, its objects, its exact moment in UT
// and on the chart's clock (ISO 8601, offsets east positive), and the text
// of the listing's line, so that a program can read the listing and match
// it.  The layout is described by data/search_events.schema.json.
#pragma once

#include <string>
#include <vector>

#include "core/json_text.h"
#include "core/records.h"

// Where a search puts its records.  The caller sets `text` as the text tap
// (set_text_tap) while the search runs, so each record takes the text of
// its own line from it.
struct SearchEventLog {
    std::string text;   // what was printed since the last event began
    std::string lines;  // the JSON Lines so far
    long count = 0;
};

// "[a, b]": entries already written as JSON, on one line.
std::string json_inline_list(const std::vector<std::string>& entries);

// The Julian day (UT) of a moment `minutes` after 0:00 of a local day on
// the clock (zone and daylight) of `clock`.
double event_julian_day(const ChartInfo& clock, int month, int day, int year, double minutes);

// One event's record.  Made just before the event's line is printed (it
// marks where the line starts); add() fills its members; finish() after
// the line's newline adds the line's text and appends the record.  With a
// null log nothing is done.
class EventRecord {
public:
    EventRecord(SearchEventLog* log, const char* kind, const ChartInfo& clock, double julian_day);
    // An object: its number, name, and the sign (1..12) and longitude shown
    // (a longitude that is not finite is written as null).
    std::string object(int k, int sign, double longitude) const;
    void add(const char* key, const std::string& value) {
        if (log_) members_.add(key, value);
    }
    void finish();
    bool on() const { return log_ != nullptr; }

private:
    SearchEventLog* log_;
    JsonMembers members_;
};
