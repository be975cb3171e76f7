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

// The Julian day (UT) of a chart's own moment.
double chart_julian_day(const ChartInfo& chart);

// The name of an aspect in a record: Parallel and Contraparallel when the
// run looks at declinations.
std::string json_aspect_name(int aspect);

// One line of a list ordered by influence (=T, =Tp, =Tr, =D): its rank,
// the first object and the aspect to the second (in a transit list the
// natal one, written as "natal"), the orb as shown (minutes, negative while
// applying) and the power.
struct InfluenceLine {
    int rank = 0;
    bool progressed = false;
    bool natal_second = false;  // the second object is natal (a transit list)
    int object1 = 0, sign1 = 0, aspect = 0, object2 = 0, sign2 = 0;
    double longitude1 = 0, longitude2 = 0;
    int orb_minutes = 0;
    double power = 0;
};
class EventRecord;
void add_influence_members(EventRecord& r, const InfluenceLine& line);

// The text printed after an event's line (its interpretation, wrapped to
// the screen's columns) as running text: the wrapped lines joined by
// blanks, paragraphs by a newline.  Empty when nothing followed the line.
std::string unwrapped_text(const std::string& printed);

// One event's record.  Made just before the event's line is printed (it
// marks where the line starts); add() fills its members; finish(), after
// the line's newline and the interpretation printed under it (=I), adds the
// line's text and the interpretation's, and appends the record.  With a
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
