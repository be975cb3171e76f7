/*
 * Writes a chart, or a log of search events, as JSON to a file or to standard output. chart_json
 * fills the aspect grid, then passes a single chart to single_chart_json, or builds a relationship
 * from the chart it shows and its two member charts. The entry writers come in two sets: one
 * appends text, the other, with names ending in _to, hands the same members to a JsonSink for
 * write_single_chart_members. A member changed in one set must be changed in the other. Single
 * charts travel as SingleChartValues, while relationships are read from the global records.
 */
#include "charts/json_chart.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "astro/grid_engine.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "astro/sidereal_modes.h"
#include "astro/time_zones.h"
#include "charts/comparison_charts.h"
#include "charts/grid_lists.h"
#include "charts/position_list.h"
#include "core/file_writer.h"
#include "core/json_sink.h"
#include "core/json_text.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"
#include "search/event_json.h"

JsonOutput json_output;

// Assigning a fresh value puts every field back to its default at once, including fields added
// later.
void reset_json_output() { json_output = JsonOutput{}; }

// The name "-" stands for standard output, as in the two write functions below, and counts only
// while JSON output is on.
bool json_to_standard_output() { return json_output.on && json_output.file_name == "-"; }

namespace {

// Raised whenever a member is added or its meaning changes.
constexpr int SCHEMA_VERSION = 3;

// The order matters, as the index is (sign - 1) % 4 here and (sign - 1) % 3 for the modes: sign 5
// gives index 0, fire, and index 1, fixed.
const char* const ELEMENT_KEYS[4] = {"fire", "earth", "air", "water"};
const char* const MODE_KEYS[3] = {"cardinal", "fixed", "mutable"};

// What the JSON calls each kind of chart (settings.relationship).
const char* kind_name(int relationship) {
    switch (relationship) {
        case 0: return "single";
        case 1: return "synastry";
        case 2: return "composite";
        case 3: return "midpoint";
        case 4: return "date_difference";
        case 5: return "biorhythm";
        case -1: return "comparison";
        case -4: return "transit_comparison";
        case -5: return "progressed_comparison";
        default: return "other";
    }
}

// A chart the JSON describes: its record, whether it has a moment and a
// place at all (a positions file or a composite has neither), and the UT
// Julian day of that moment.
struct ChartView {
    const ChartInfo* info = nullptr;
    bool has_moment = false;
    double julian_day = 0.0;       // of the record's moment
    double cast_julian_day = 0.0;  // of the moment cast (a progressed chart's differs)
};

// The view keeps a pointer to the record, so the record must outlive it. A moment is missing when
// the caller rules it out or the record is empty; both Julian days then stay 0 and must not be
// used.
ChartView view_of(const ChartInfo& c, bool may_have_moment) {
    ChartView v;
    v.info = &c;
    v.has_moment = may_have_moment && !chart_is_empty(c);
    // Julian days begin at noon, so half a day comes off the day number.
    if (v.has_moment) v.julian_day = moment_day_number(c.month, c.day, c.year, c.time, c.daylight, c.zone) - 0.5;
    // A starting value only: the single chart writers replace it with the day of the cast.
    v.cast_julian_day = v.julian_day;
    return v;
}

// The zone's name while the chart's offsets are still the zone's own at
// the chart's moment; empty otherwise.
std::string verified_zone_name(const ChartInfo& c, const ZoneNameCheck& z) {
    // An empty name in the check means there was no zone name or the lookup failed; a different
    // one means the check belongs to another zone.
    if (z.name.empty() || z.name != c.zone_name) return "";
    // A tolerance of 1e-6 hours, about 0.004 seconds, absorbs rounding from the conversion, while
    // an offset that differs by even a minute drops the name.
    const bool same = std::fabs(z.zone - packed_to_decimal(c.zone)) < 1e-6 &&
                      std::fabs(z.daylight - packed_to_decimal(c.daylight)) < 1e-6;
    return same ? c.zone_name : "";
}

// Looks the zone up on the spot, for callers that have no check at hand.
std::string verified_zone_name(const ChartInfo& c) { return verified_zone_name(c, zone_name_check(c)); }

// Without a moment the keys stay and their values turn null, so a reader finds the same members in
// each chart. A given zone_check saves the lookup; with a null pointer the zone is looked up here.
std::string chart_block(const ChartView& v, const ZoneNameCheck* zone_check = nullptr) {
    const ChartInfo& c = *v.info;
    JsonMembers m;
    m.quoted("name", c.name);
    m.quoted("location", c.location);
    // The record as stored: packed values, zone west positive.
    const bool t = v.has_moment;
    m.add("month", t ? std::to_string(c.month) : "null");
    m.add("day", t ? std::to_string(c.day) : "null");
    m.add("year", t ? std::to_string(c.year) : "null");
    m.number_if("time", t, c.time);
    m.number_if("daylight", t, c.daylight);
    m.number_if("zone", t, c.zone);
    m.number_if("longitude", t, c.longitude);
    m.number_if("latitude", t, c.latitude);
    // This is the moment cast, while the local and UTC times below come from the record's own day.
    m.number_if("julian_day", t, v.cast_julian_day);
    // The same as people and programs read them.
    m.add("has_moment", json_boolean(t));
    // Seconds to add to UTC. The stored zone counts west as positive, so zone 5 with daylight 1
    // gives 1 - 5 = -4 hours, or -14400. Rounding to whole seconds clears what the conversion from
    // packed values leaves behind.
    const long offset = t ? std::lround((packed_to_decimal(c.daylight) - packed_to_decimal(c.zone)) * 3600.0) : 0;
    m.add("local_time", t ? json_quoted(iso8601_time(v.julian_day, offset, false)) : "null");
    m.add("utc_time", t ? json_quoted(iso8601_time(v.julian_day, 0, true)) : "null");
    m.add("utc_offset", t ? json_quoted(iso8601_offset(offset)) : "null");
    m.number_if("utc_offset_hours", t, offset / 3600.0);
    const std::string zone = !t ? "" : zone_check ? verified_zone_name(c, *zone_check) : verified_zone_name(c);
    m.add("zone_name", zone.empty() ? "null" : json_quoted(zone));
    m.number_if("latitude_degrees", t, packed_to_decimal(c.latitude));
    // The sign is turned, so this member counts the opposite way from the stored "longitude"
    // above; the latitude keeps its sign.
    m.number_if("longitude_degrees", t, -packed_to_decimal(c.longitude));
    return m.text();
}

std::string settings_block(const SingleChartValues& v) {
    JsonMembers m;
    const int system = v.house_system;
    // The system is an index into the name table, so its range is tested first; a number outside
    // it gives an empty name.
    m.quoted("house_system", system >= 0 && system < HOUSE_SYSTEM_COUNT ? house_system_name[system] : "");
    m.quoted("zodiac", v.sidereal ? "sidereal" : "tropical");
    if (v.sidereal)
        m.add("sidereal_mode", json_quoted(v.sidereal_mode >= 0 ? sidereal_mode_name(v.sidereal_mode)
                                                                : "Fagan-Bradley (the program's own)"));
    m.number("zodiac_offset", v.state->zodiac_offset_total);
    m.add("ephemeris", json_boolean(v.use_ephemeris != 0));
    m.add("heliocentric", json_boolean(v.center_object != 0));
    return m.text();
}

// The settings of the records, as settings_block reads them.
SingleChartValues settings_of_records() {
    SingleChartValues v;
    v.state = &cast_state;
    v.house_system = settings.house_system;
    v.sidereal = settings.sidereal;
    v.sidereal_mode = settings.sidereal_mode;
    v.use_ephemeris = settings.use_ephemeris;
    v.center_object = settings.center_object;
    v.aspects_parallel = settings.aspects_parallel;
    return v;
}

// What an interpretation prints (=I), kept instead of printed, as running
// text: the paragraph's wrapped lines joined.
template <typename Print>
std::string interpretation_text(Print print) {
    std::string text;
    // The tap holds the address of a local string, so it has to be taken off again before the
    // function returns.
    set_text_tap(&text, true);
    print();
    set_text_tap(nullptr, false);
    return unwrapped_text(text);
}

// Appends JSON pieces to a text: keys and separators are literals whose
// length is known, so an entry is written without a buffer of its own.
struct Appender {
    std::string& out;
    template <size_t N>
    void raw(const char (&text)[N]) {
        // N counts the literal's closing zero, which must not get into the text.
        out.append(text, N - 1);
    }
    void number(double x) {
        char buffer[JSON_NUMBER_ROOM];
        out.append(buffer, write_json_number(buffer, x));
    }
    void number_if(bool known, double x) {
        if (known)
            number(x);
        else
            raw("null");
    }
    void integer(long n) {
        // Room for any 64-bit value, at most 19 digits and a sign. to_chars writes no closing
        // zero, so the end pointer it returns marks how much to append.
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
    }
    void quoted(const std::string& text) { append_json_quoted(out, text); }
    // A name of the program's own vocabulary (plain ASCII, nothing to escape).
    void plain(const char* text) {
        out += '"';
        out += text;
        out += '"';
    }
};

// One object of the positions, as {"number": 1, "name": "Sun", ...}.  With
// `interpreted` (a single chart of the records with =I) the object has the
// paragraph the interpreted position list prints for it.
void append_object_entry(std::string& out, const ChartPositions& positions, int k, const ChartJsonNames& names,
                         int use_ephemeris, bool interpreted) {
    const double lon = positions.longitude[k];
    const int sign = sign_of_longitude(lon);
    Appender a{out};
    a.raw("{\"number\": ");
    a.integer(k);
    a.raw(", \"name\": ");
    a.quoted(names.objects[k]);
    a.raw(", \"longitude\": ");
    a.number(lon);
    a.raw(", \"sign\": ");
    a.quoted(sign_name[sign]);
    a.raw(", \"latitude\": ");
    a.number_if(!is_computed_point(k), positions.latitude[k]);
    // Governs both speeds: they are null for a computed point and wherever velocity_known says no.
    // Stored velocities are in radians, hence the conversion to degrees.
    const bool known = velocity_known(k, use_ephemeris) && !is_computed_point(k);
    a.raw(", \"speed\": ");
    a.number_if(known, positions.velocity[k] * DEGREES_PER_RADIAN);
    a.raw(", \"latitude_speed\": ");
    a.number_if(known, positions.latitude_velocity[k] * DEGREES_PER_RADIAN);
    // Only the sign of the stored velocity decides, even where the speed itself is written as
    // null; a velocity of exactly 0 is not retrograde.
    if (positions.velocity[k] < 0.0)
        a.raw(", \"retrograde\": true, \"house\": ");
    else
        a.raw(", \"retrograde\": false, \"house\": ");
    a.integer(positions.house[k]);
    a.raw(", \"sign_number\": ");
    a.integer(sign);
    // Longitude 47.5 in sign 2 gives 47.5 - 30 = 17.5. Rounding at the very start of a sign could
    // leave a tiny negative number, which becomes 0.
    double in_sign = normalize_degrees(lon) - 30.0 * (sign - 1);
    if (in_sign < 0.0) in_sign = 0.0;
    a.raw(", \"degree_in_sign\": ");
    a.number(in_sign);
    a.raw(", \"element\": ");
    a.plain(ELEMENT_KEYS[(sign - 1) % 4]);
    a.raw(", \"mode\": ");
    a.plain(MODE_KEYS[(sign - 1) % 3]);
    if (interpreted) {
        // interpret_position gets the object number and not these positions, so this fits only
        // when the positions are those of the records. An empty paragraph leaves the member out
        // altogether instead of writing null.
        const std::string text = interpretation_text([k] { interpret_position(k); });
        if (!text.empty()) {
            a.raw(", \"interpretation\": ");
            a.quoted(text);
        }
    }
    out += '}';
}

std::string object_entry(const ChartPositions& positions, int k, const ChartJsonNames& names, int use_ephemeris) {
    std::string out;
    // Room for about one entry, which spares the string from growing piece by piece.
    out.reserve(320);
    append_object_entry(out, positions, k, names, use_ephemeris, false);
    return out;
}

// A list laid out as json_list lays out its entries, appended to out one
// entry at a time: next() before each entry, then end().
struct ListAppender {
    std::string& out;
    const char* indent;
    bool empty = true;
    // The first call opens the list and later calls write the comma before their entry, so no
    // comma trails after the last one. The caller appends the entry straight to out afterwards.
    void next() {
        out += empty ? "[\n" : ",\n";
        empty = false;
        out += indent;
        out += "  ";
    }
    void end() {
        // The bracket is opened by next(), so a list that had no entry must be written whole here.
        if (empty) {
            out += "[]";
            return;
        }
        out += '\n';
        out += indent;
        out += ']';
    }
};

// Counts from 1, so object 0 is never among the entries. The filter is passed in because the
// second chart of a comparison has restrictions of its own.
std::vector<std::string> object_entries(const ChartPositions& positions, bool (*listed)(int)) {
    const ChartJsonNames names = chart_json_names();
    std::vector<std::string> objects;
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (listed(k)) objects.push_back(object_entry(positions, k, names, settings.use_ephemeris));
    return objects;
}

// Gives the test the plain bool (*)(int) form that object_entries and member_chart take as a
// filter.
bool listed_object(int k) { return object_listed(k); }

std::vector<std::string> house_entries(const ChartPositions& positions) {
    std::vector<std::string> houses;
    for (int h = 1; h <= 12; h++) {
        JsonMembers m;
        m.integer("number", h);
        m.number("longitude", positions.cusp[h]);
        m.quoted("sign", sign_name[sign_of_longitude(positions.cusp[h])]);
        houses.push_back(m.text());
    }
    return houses;
}

// One aspect of the grid, as {"object1": 1, "name1": "Sun", ...}.
void append_aspect_entry(std::string& out, const AspectGrid& grid, const ChartJsonNames& names, int parallel,
                         const ChartPositions& first, const ChartPositions& second, int p, int q, long power,
                         bool interpreted) {
    // The code indexes the name, abbreviation and angle tables, so p and q must be a pair for
    // which the grid holds an aspect.
    const int n = grid.code[p][q];
    Appender a{out};
    a.raw("{\"object1\": ");
    a.integer(p);
    a.raw(", \"name1\": ");
    a.quoted(names.objects[p]);
    a.raw(", \"object2\": ");
    a.integer(q);
    a.raw(", \"name2\": ");
    a.quoted(names.objects[q]);
    a.raw(", \"aspect\": ");
    a.integer(n);
    a.raw(", \"aspect_name\": ");
    a.quoted(names.aspects[n]);
    a.raw(", \"abbreviation\": ");
    a.quoted(names.abbreviations[n]);
    // A parallel is not measured along the zodiac, so an angle and a separation in longitude would
    // mean nothing; the keys stay, with null values.
    if (parallel) {
        a.raw(", \"angle\": null, \"separation\": null");
    } else {
        a.raw(", \"angle\": ");
        a.number(names.angles[n]);
        a.raw(", \"separation\": ");
        // p is looked up in the first positions and q in the second. In a comparison these are
        // different charts, and swapping them would give a wrong separation.
        a.number(arc_distance(first.longitude[p], second.longitude[q]));
    }
    a.raw(", \"orb\": ");
    // The grid keeps orbs in sixtieths of a degree, sign included: 90 becomes 1.5.
    a.number(grid.value[p][q] / 60.0);
    a.raw(", \"power\": ");
    // The pick's power is a whole number in steps of 0.002, so 500 is written as 1.
    a.number(power * 0.002);
    if (interpreted) {
        const std::string text = interpretation_text([p, q] { interpret_aspect(p, q); });
        if (!text.empty()) {
            a.raw(", \"interpretation\": ");
            a.quoted(text);
        }
    }
    out += '}';
}

std::string aspect_entry(const AspectGrid& grid, const ChartJsonNames& names, int parallel,
                         const ChartPositions& first, const ChartPositions& second, int p, int q, long power) {
    std::string out;
    out.reserve(320);
    append_aspect_entry(out, grid, names, parallel, first, second, p, q, power, false);
    return out;
}

// One chart of a relationship: its record, objects, houses and angles.
std::string member_chart(const char* role, const ChartView& v, const ChartPositions& positions, bool (*listed)(int)) {
    JsonMembers angles;
    angles.number("ascendant", positions.longitude[OBJ_ASCENDANT]);
    angles.number("midheaven", positions.longitude[OBJ_MIDHEAVEN]);
    std::string out = "{\n";
    out += std::string("      \"role\": ") + json_quoted(role) + ",\n";
    out += "      \"chart\": " + chart_block(v) + ",\n";
    out += "      \"objects\": " + json_list(object_entries(positions, listed), "      ") + ",\n";
    out += "      \"houses\": " + json_list(house_entries(positions), "      ") + ",\n";
    out += "      \"angles\": " + angles.text() + "\n";
    return out + "    }";
}

}  // namespace

// Gathers the vocabulary into one value, so the entry writers use the names they are handed and a
// caller can supply others.
ChartJsonNames chart_json_names() {
    ChartJsonNames n;
    n.objects = object_name;
    n.aspects = aspect_name;
    n.abbreviations = aspect_abbrev;
    n.angles = aspect_angle;
    return n;
}

// Finds the offsets the named zone had at the chart's moment. A missing name or a failed lookup
// gives a check with an empty name, which verified_zone_name turns into a null zone_name; the
// error text is dropped, as the chart can do without it.
ZoneNameCheck zone_name_check(const ChartInfo& c) {
    ZoneNameCheck check;
    if (c.zone_name.empty()) return check;
    ZoneOffsets z;
    std::string error;
    if (!zone_offsets_at(c.zone_name.c_str(), c.month, c.day, c.year, packed_to_decimal(c.time), &z, &error))
        return check;
    check.name = c.zone_name;
    check.zone = z.zone;
    check.daylight = z.daylight;
    return check;
}

namespace {

// The opening members every chart JSON starts with.
std::string json_opening(int kind) {
    std::string out = "{\n";
    out += "  \"program\": \"Orrerium\",\n";
    out += std::string("  \"version\": ") + json_quoted(PROGRAM_VERSION) + ",\n";
    out += "  \"schema_version\": " + std::to_string(SCHEMA_VERSION) + ",\n";
    out += std::string("  \"kind\": ") + json_quoted(kind_name(kind)) + ",\n";
    return out;
}

}  // namespace

// The same members as parts, for receivers other than the text (the text
// itself is appended in place above, which is faster for text alone; the
// Python module's test holds the two to the same values, key for key).
namespace {

// Counterpart of chart_block with the same keys, order and null rules. It opens and closes its own
// object, so the caller only sets the key before it.
void chart_block_to(const ChartView& v, JsonSink& m, const ZoneNameCheck* zone_check = nullptr) {
    const ChartInfo& c = *v.info;
    m.begin_object();
    m.put_text("name", c.name);
    m.put_text("location", c.location);
    // The record as stored: packed values, zone west positive.
    const bool t = v.has_moment;
    // Month, day and year become null without a moment, so a reader cannot take a stored 0 for a
    // date.
    auto whole_if = [&](const char* name, int n) { t ? m.put_integer(name, n) : m.put_null(name); };
    whole_if("month", c.month);
    whole_if("day", c.day);
    whole_if("year", c.year);
    m.put_number_if("time", t, c.time);
    m.put_number_if("daylight", t, c.daylight);
    m.put_number_if("zone", t, c.zone);
    m.put_number_if("longitude", t, c.longitude);
    m.put_number_if("latitude", t, c.latitude);
    m.put_number_if("julian_day", t, v.cast_julian_day);
    // The same as people and programs read them.
    m.put_boolean("has_moment", t);
    const long offset = t ? std::lround((packed_to_decimal(c.daylight) - packed_to_decimal(c.zone)) * 3600.0) : 0;
    auto text_if = [&](const char* name, const std::string& text) {
        t ? m.put_text(name, text) : m.put_null(name);
    };
    // The conversions are skipped without a moment, since the Julian day is then just the 0 it
    // started with.
    text_if("local_time", t ? iso8601_time(v.julian_day, offset, false) : "");
    text_if("utc_time", t ? iso8601_time(v.julian_day, 0, true) : "");
    text_if("utc_offset", t ? iso8601_offset(offset) : "");
    m.put_number_if("utc_offset_hours", t, offset / 3600.0);
    const std::string zone = !t ? "" : zone_check ? verified_zone_name(c, *zone_check) : verified_zone_name(c);
    zone.empty() ? m.put_null("zone_name") : m.put_text("zone_name", zone);
    m.put_number_if("latitude_degrees", t, packed_to_decimal(c.latitude));
    m.put_number_if("longitude_degrees", t, -packed_to_decimal(c.longitude));
    m.end_object();
}


// Counterpart of settings_block. The sidereal_mode member exists only in a sidereal chart, so
// readers must not count on the key.
void settings_block_to(const SingleChartValues& v, JsonSink& m) {
    m.begin_object();
    const int system = v.house_system;
    m.put_text("house_system", system >= 0 && system < HOUSE_SYSTEM_COUNT ? house_system_name[system] : "");
    m.put_text("zodiac", v.sidereal ? "sidereal" : "tropical");
    if (v.sidereal)
        m.put_text("sidereal_mode", v.sidereal_mode >= 0 ? sidereal_mode_name(v.sidereal_mode)
                                                         : "Fagan-Bradley (the program's own)");
    m.put_number("zodiac_offset", v.state->zodiac_offset_total);
    m.put_boolean("ephemeris", v.use_ephemeris != 0);
    m.put_boolean("heliocentric", v.center_object != 0);
    m.end_object();
}


// Adds the interpretation member when the text is not empty.
void add_interpretation(JsonSink& m, const std::string& text) {
    if (!text.empty()) m.put_text("interpretation", text);
}


// Counterpart of append_object_entry; the conditions for null latitude and speeds have to stay the
// same in both.
void object_entry_to(const ChartPositions& positions, int k, const ChartJsonNames& names, int use_ephemeris,
                  JsonSink& m, bool interpreted = false) {
    const double lon = positions.longitude[k];
    const int sign = sign_of_longitude(lon);
    m.begin_object();
    m.put_integer("number", k);
    m.put_text("name", names.objects[k]);
    m.put_number("longitude", lon);
    m.put_text("sign", sign_name[sign]);
    m.put_number_if("latitude", !is_computed_point(k), positions.latitude[k]);
    const bool known = velocity_known(k, use_ephemeris) && !is_computed_point(k);
    m.put_number_if("speed", known, positions.velocity[k] * DEGREES_PER_RADIAN);
    m.put_number_if("latitude_speed", known, positions.latitude_velocity[k] * DEGREES_PER_RADIAN);
    m.put_boolean("retrograde", positions.velocity[k] < 0.0);
    m.put_integer("house", positions.house[k]);
    m.put_integer("sign_number", sign);
    double in_sign = normalize_degrees(lon) - 30.0 * (sign - 1);
    if (in_sign < 0.0) in_sign = 0.0;
    m.put_number("degree_in_sign", in_sign);
    m.put_text("element", ELEMENT_KEYS[(sign - 1) % 4]);
    m.put_text("mode", MODE_KEYS[(sign - 1) % 3]);
    if (interpreted) add_interpretation(m, interpretation_text([k] { interpret_position(k); }));
    m.end_object();
}


void house_entries_to(const ChartPositions& positions, JsonSink& m) {
    m.begin_list();
    for (int h = 1; h <= 12; h++) {
        m.begin_object();
        m.put_integer("number", h);
        m.put_number("longitude", positions.cusp[h]);
        m.put_text("sign", sign_name[sign_of_longitude(positions.cusp[h])]);
        m.end_object();
    }
    m.end_list();
}


// Counterpart of append_aspect_entry, with the same demand that the grid holds an aspect at p and
// q.
void aspect_entry_to(const AspectGrid& grid, const ChartJsonNames& names, int parallel, const ChartPositions& first,
                     const ChartPositions& second, int p, int q, long power, JsonSink& m, bool interpreted = false) {
    const int n = grid.code[p][q];
    m.begin_object();
    m.put_integer("object1", p);
    m.put_text("name1", names.objects[p]);
    m.put_integer("object2", q);
    m.put_text("name2", names.objects[q]);
    m.put_integer("aspect", n);
    m.put_text("aspect_name", names.aspects[n]);
    m.put_text("abbreviation", names.abbreviations[n]);
    if (parallel) {
        m.put_null("angle");
        m.put_null("separation");
    } else {
        m.put_number("angle", names.angles[n]);
        m.put_number("separation", arc_distance(first.longitude[p], second.longitude[q]));
    }
    m.put_number("orb", grid.value[p][q] / 60.0);
    m.put_number("power", power * 0.002);
    if (interpreted) add_interpretation(m, interpretation_text([p, q] { interpret_aspect(p, q); }));
    m.end_object();
}


// The angles of a chart: a chart of its own moment has the angles of its
// cast; a chart of stored positions (and any chart the caller says has no
// cast of its own) takes them from its positions.
void angles_block_to(const ChartPositions& positions, const CastState* cast, JsonSink& m) {
    m.begin_object();
    if (!cast) {
        m.put_number("ascendant", positions.longitude[OBJ_ASCENDANT]);
        m.put_number("midheaven", positions.longitude[OBJ_MIDHEAVEN]);
        m.put_null("ramc");
    } else {
        m.put_number("ascendant", cast->ascendant);
        m.put_number("midheaven", cast->midheaven);
        m.put_number("ramc", normalize_degrees(cast->ramc * DEGREES_PER_RADIAN));
    }
    m.end_object();
}


// Adds its members to an object that is already open, unlike the block writers, which open their
// own.
void json_opening_to(int kind, JsonSink& m) {
    m.put_text("program", "Orrerium");
    m.put_text("version", PROGRAM_VERSION);
    m.put_integer("schema_version", SCHEMA_VERSION);
    m.put_text("kind", kind_name(kind));
}

}  // namespace

// Neither opens nor closes the outer object: the caller does both around this call and may add
// members of its own. The order of members follows single_chart_json.
void write_single_chart_members(const SingleChartValues& v, JsonSink& m) {
    const ChartPositions& positions = *v.positions;
    const ChartJsonNames& names = *v.names;
    ChartView shown = view_of(*v.chart, true);
    // A progressed chart is cast for another day than its record names, so the day is taken from
    // the cast state. Without a moment it stays 0 and is written as null.
    if (shown.has_moment) shown.cast_julian_day = julian_day_of_centuries(v.state->centuries);

    json_opening_to(0, m);
    m.key("chart");
    chart_block_to(shown, m, v.zone);
    m.key("settings");
    settings_block_to(v, m);
    m.key("objects");
    m.begin_list();
    // Restrictions and the central object come from v and not from the global settings, so the
    // caller decides what is listed.
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (!(*v.restrict)[k] && k != v.center_object)
            object_entry_to(positions, k, names, v.use_ephemeris, m, v.interpreted);
    m.end_list();
    m.key("houses");
    house_entries_to(positions, m);
    m.key("angles");
    angles_block_to(positions, shown.has_moment ? v.state : nullptr, m);
    m.key("aspects");
    m.begin_list();
    // Both ends of an aspect lie in the same chart here, so the positions are passed twice.
    for (const AspectPick& pick : *v.aspects)
        aspect_entry_to(*v.grid, names, v.aspects_parallel, positions, positions, pick.p, pick.q, pick.power, m,
                     v.interpreted);
    m.end_list();
}

// Gives the whole text, closing brace and final line break included. The pointers in v have to
// stay valid only during the call; zone alone may be null, which costs a lookup.
std::string single_chart_json(const SingleChartValues& v) {
    const ChartPositions& positions = *v.positions;
    const ChartJsonNames& names = *v.names;
    ChartView shown = view_of(*v.chart, true);
    if (shown.has_moment) shown.cast_julian_day = julian_day_of_centuries(v.state->centuries);

    // A chart of its own moment has the angles of its cast; a chart of
    // stored positions takes them from its positions.
    JsonMembers angles;
    if (!shown.has_moment) {
        angles.number("ascendant", positions.longitude[OBJ_ASCENDANT]);
        angles.number("midheaven", positions.longitude[OBJ_MIDHEAVEN]);
        angles.add("ramc", "null");
    } else {
        angles.number("ascendant", v.state->ascendant);
        angles.number("midheaven", v.state->midheaven);
        angles.number("ramc", normalize_degrees(v.state->ramc * DEGREES_PER_RADIAN));
    }

    // The text is appended in place, each list's entries written into one
    // buffer in turn (about 300 bytes an object and 250 an aspect).
    std::string out = json_opening(0);
    // This is room and not a limit: 4096 bytes for the fixed parts, a quarter of the objects at
    // 320 bytes each and 260 for each aspect. A longer text simply makes the string grow.
    out.reserve(4096 + 320 * OBJECT_COUNT / 4 + 260 * v.aspects->size());
    out += "  \"chart\": ";
    out += chart_block(shown, v.zone);
    out += ",\n  \"settings\": ";
    out += settings_block(v);
    out += ",\n  \"objects\": ";
    // The appender refers to out itself, so an entry written right after next() lands inside the
    // list. Nothing else may be appended until end().
    ListAppender objects{out, "  "};
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (!(*v.restrict)[k] && k != v.center_object) {
            objects.next();
            append_object_entry(out, positions, k, names, v.use_ephemeris, v.interpreted);
        }
    objects.end();
    out += ",\n  \"houses\": ";
    out += json_list(house_entries(positions), "  ");
    out += ",\n  \"angles\": ";
    out += angles.text();
    out += ",\n  \"aspects\": ";
    ListAppender aspects{out, "  "};
    for (const AspectPick& pick : *v.aspects) {
        aspects.next();
        append_aspect_entry(out, *v.grid, names, v.aspects_parallel, positions, positions, pick.p, pick.q,
                            pick.power, v.interpreted);
    }
    aspects.end();
    out += "\n}\n";
    return out;
}

std::string chart_json() {
    const int kind = settings.relationship;
    const bool comparison = kind < 0;
    // The grid has to be filled first, as the picks and the aspect entries read it. An empty text
    // tells the caller that this failed.
    if (comparison ? !fill_comparison_grid(0) : !fill_aspect_grid(0)) return "";
    const ChartJsonNames names = chart_json_names();

    if (kind == 0) {
        // The values below point to picks, zone and names, which live in this function; they last
        // long enough because the text is finished before the return.
        const std::vector<AspectPick> picks = strongest_aspects();
        const ZoneNameCheck zone = zone_name_check(chart_current);
        SingleChartValues v = settings_of_records();
        v.chart = &chart_current;
        v.positions = &chart_positions;
        v.grid = aspect_grid;
        v.aspects = &picks;
        v.restrict = &restrict;
        v.names = &names;
        v.zone = &zone;
        // A single chart with =I carries the paragraphs its position and
        // aspect lists print.
        v.interpreted = settings.interpret != 0;
        return single_chart_json(v);
    }

    // The first and second charts of a relationship, cast afresh from their
    // records: chart_current holds the first after the cast, chart_slot2 the
    // second (the progressed comparison's second chart is the first
    // progressed: its record is the moment it is progressed to).
    const ChartView first = view_of(chart_current, true);
    const ChartView second = view_of(chart_slot2, true);

    // The chart the top-level objects describe, and its record.
    ChartView shown = view_of(chart_current, true);
    // Only a comparison moves this pointer. Kinds 1 to 3 have their result in chart_positions,
    // even where the record shown with it is another one.
    const ChartPositions* positions = &chart_positions;
    if (kind == 1) {
        shown = second;  // the second chart's objects in the first's houses
    } else if (kind == 2) {
        shown = view_of(chart_current, false);  // a composite has no moment
    } else if (kind == 3) {
        shown = view_of(chart_main, true);  // the midpoint chart
    } else if (comparison) {
        shown = first;
        positions = &chart1_positions;
    }

    std::vector<std::string> aspects;
    const int parallel = settings.aspects_parallel;
    if (comparison) {
        // In a comparison p belongs to the second chart and q to the first, hence chart2_positions
        // before chart1_positions. In the JSON object1 is therefore the second chart's object.
        for (const ComparisonAspect& pick : comparison_aspect_picks())
            aspects.push_back(aspect_entry(*aspect_grid, names, parallel, chart2_positions, chart1_positions,
                                           pick.p, pick.q, pick.power));
    } else {
        for (const AspectPick& pick : strongest_aspects())
            aspects.push_back(aspect_entry(*aspect_grid, names, parallel, chart_positions, chart_positions,
                                           pick.p, pick.q, pick.power));
    }

    // A chart of its own moment has the angles of its cast (the last one);
    // a composite, a chart of stored positions and the first chart of a
    // comparison take them from their positions.
    JsonMembers angles;
    // cast_state holds the last cast only, so it can serve just the kinds whose shown chart was
    // cast last. The others get a null ramc, as their positions have none.
    if (comparison || kind == 2 || !shown.has_moment) {
        angles.number("ascendant", positions->longitude[OBJ_ASCENDANT]);
        angles.number("midheaven", positions->longitude[OBJ_MIDHEAVEN]);
        angles.add("ramc", "null");
    } else {
        angles.number("ascendant", cast_state.ascendant);
        angles.number("midheaven", cast_state.midheaven);
        angles.number("ramc", normalize_degrees(cast_state.ramc * DEGREES_PER_RADIAN));
    }

    std::string out = json_opening(kind);
    out += "  \"chart\": " + chart_block(shown) + ",\n";
    out += "  \"settings\": " + settings_block(settings_of_records()) + ",\n";
    out += "  \"objects\": " + json_list(object_entries(*positions, listed_object), "  ") + ",\n";
    out += "  \"houses\": " + json_list(house_entries(*positions), "  ") + ",\n";
    out += "  \"angles\": " + angles.text() + ",\n";
    std::vector<std::string> charts;
    // The first chart is filtered by the ordinary list. The second has its own list in a
    // comparison, but shares the ordinary one in kinds 1 to 3.
    charts.push_back(member_chart("first", first, chart1_positions, listed_object));
    charts.push_back(member_chart("second", second, chart2_positions,
                                  comparison ? listed_in_second_chart : listed_object));
    out += "  \"charts\": " + json_list(charts, "  ") + ",\n";
    out += "  \"aspects\": " + json_list(aspects, "  ") + "\n";
    return out + "}\n";
}

int write_json_chart() {
    // Kinds 4 and up are turned away before any grid is filled or file opened.
    if (settings.relationship >= 4) {
        report_not_available("The JSON form of a date difference or biorhythm chart");
        return 0;
    }
    // The text is complete before the file is opened, so a chart that cannot be built leaves a
    // file of that name untouched.
    const std::string text = chart_json();
    if (text.empty()) return 0;
    if (json_output.file_name == "-") {
        std::fflush(stdout);
        // The flush counts as part of the write: text may sit in the stream's buffer, and a full
        // disk or a closed pipe may show only when it is sent on.
        const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                        std::fflush(stdout) == 0;
        if (!ok) show_error("The JSON chart could not be written to standard output.");
        return ok ? 1 : 0;
    }
    FileWrite w;
    if (!open_file_write(w, json_output.file_name.c_str(), true)) return 0;
    std::fputs(text.c_str(), w.stream);
    // The result for a file is whatever closing it reports, so 1 is not returned before that step
    // is done.
    return finish_file_write(w);
}

bool json_lists_search_events() {
    const UserSettings& s = settings;
    // The horizon chart lists events only in its rise and set form, so both settings are needed;
    // each of the others is enough alone.
    return s.show_day_search || s.show_transit_search || (s.show_horizon && s.horizon_rise_set) ||
           s.show_eclipses || s.show_transit_influence || s.show_day_influence;
}

// Writes the log's lines as they stand, with no list or object around them. An empty log is not a
// failure, unlike an empty chart text: the file is still opened and ends up with no lines.
int write_json_search_events(const SearchEventLog& log) {
    if (json_output.file_name == "-") {
        std::fflush(stdout);
        // For an empty log fwrite returns 0, which equals the size, so the test still holds and
        // the flush decides.
        const bool ok = std::fwrite(log.lines.data(), 1, log.lines.size(), stdout) == log.lines.size() &&
                        std::fflush(stdout) == 0;
        if (!ok) show_error("The JSON events could not be written to standard output.");
        return ok ? 1 : 0;
    }
    FileWrite w;
    if (!open_file_write(w, json_output.file_name.c_str(), true)) return 0;
    std::fwrite(log.lines.data(), 1, log.lines.size(), w.stream);
    return finish_file_write(w);
}
