#include "charts/json_chart.h"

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
#include "core/json_text.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"
#include "search/event_json.h"

JsonOutput json_output;

void reset_json_output() { json_output = JsonOutput{}; }

bool json_to_standard_output() { return json_output.on && json_output.file_name == "-"; }

namespace {

// Raised whenever a member is added or its meaning changes.
constexpr int SCHEMA_VERSION = 3;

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

ChartView view_of(const ChartInfo& c, bool may_have_moment) {
    ChartView v;
    v.info = &c;
    v.has_moment = may_have_moment && !chart_is_empty(c);
    if (v.has_moment) v.julian_day = moment_day_number(c.month, c.day, c.year, c.time, c.daylight, c.zone) - 0.5;
    v.cast_julian_day = v.julian_day;
    return v;
}

// The zone's name while the chart's offsets are still the zone's own at
// the chart's moment; empty otherwise.
std::string verified_zone_name(const ChartInfo& c) {
    if (c.zone_name.empty()) return "";
    ZoneOffsets z;
    std::string error;
    if (!zone_offsets_at(c.zone_name.c_str(), c.month, c.day, c.year, packed_to_decimal(c.time), &z, &error))
        return "";
    const bool same = std::fabs(z.zone - packed_to_decimal(c.zone)) < 1e-6 &&
                      std::fabs(z.daylight - packed_to_decimal(c.daylight)) < 1e-6;
    return same ? c.zone_name : "";
}

std::string chart_block(const ChartView& v) {
    const ChartInfo& c = *v.info;
    JsonMembers m;
    m.add("name", json_quoted(c.name));
    m.add("location", json_quoted(c.location));
    // The record as stored: packed values, zone west positive.
    const bool t = v.has_moment;
    m.add("month", t ? std::to_string(c.month) : "null");
    m.add("day", t ? std::to_string(c.day) : "null");
    m.add("year", t ? std::to_string(c.year) : "null");
    m.add("time", t ? json_number(c.time) : "null");
    m.add("daylight", t ? json_number(c.daylight) : "null");
    m.add("zone", t ? json_number(c.zone) : "null");
    m.add("longitude", t ? json_number(c.longitude) : "null");
    m.add("latitude", t ? json_number(c.latitude) : "null");
    m.add("julian_day", t ? json_number(v.cast_julian_day) : "null");
    // The same as people and programs read them.
    m.add("has_moment", json_boolean(t));
    const long offset = t ? std::lround((packed_to_decimal(c.daylight) - packed_to_decimal(c.zone)) * 3600.0) : 0;
    m.add("local_time", t ? json_quoted(iso8601_time(v.julian_day, offset, false)) : "null");
    m.add("utc_time", t ? json_quoted(iso8601_time(v.julian_day, 0, true)) : "null");
    m.add("utc_offset", t ? json_quoted(iso8601_offset(offset)) : "null");
    m.add("utc_offset_hours", t ? json_number(offset / 3600.0) : "null");
    const std::string zone = t ? verified_zone_name(c) : "";
    m.add("zone_name", zone.empty() ? "null" : json_quoted(zone));
    m.add("latitude_degrees", t ? json_number(packed_to_decimal(c.latitude)) : "null");
    m.add("longitude_degrees", t ? json_number(-packed_to_decimal(c.longitude)) : "null");
    return m.text();
}

std::string settings_block() {
    JsonMembers m;
    const int system = settings.house_system;
    m.add("house_system", json_quoted(system >= 0 && system < HOUSE_SYSTEM_COUNT ? house_system_name[system] : ""));
    m.add("zodiac", json_quoted(settings.sidereal ? "sidereal" : "tropical"));
    if (settings.sidereal)
        m.add("sidereal_mode", json_quoted(settings.sidereal_mode >= 0
                                               ? sidereal_mode_name(settings.sidereal_mode)
                                               : "Fagan-Bradley (the program's own)"));
    m.add("zodiac_offset", json_number(cast_state.zodiac_offset_total));
    m.add("ephemeris", json_boolean(settings.use_ephemeris != 0));
    m.add("heliocentric", json_boolean(settings.center_object != 0));
    return m.text();
}

// What an interpretation prints (=I), kept instead of printed, as running
// text: the paragraph's wrapped lines joined.
template <typename Print>
std::string interpretation_text(Print print) {
    std::string text;
    set_text_tap(&text, true);
    print();
    set_text_tap(nullptr, false);
    return unwrapped_text(text);
}

// Adds the interpretation member when the text is not empty.
void add_interpretation(JsonMembers& m, const std::string& text) {
    if (!text.empty()) m.add("interpretation", json_quoted(text));
}

std::string object_entry(const ChartPositions& positions, int k, bool interpreted = false) {
    const double lon = positions.longitude[k];
    const int sign = sign_of_longitude(lon);
    JsonMembers m;
    m.add("number", std::to_string(k));
    m.add("name", json_quoted(object_name[k]));
    m.add("longitude", json_number(lon));
    m.add("sign", json_quoted(sign_name[sign]));
    m.add("latitude", is_computed_point(k) ? "null" : json_number(positions.latitude[k]));
    const bool known = velocity_known(k) && !is_computed_point(k);
    m.add("speed", known ? json_number(positions.velocity[k] * DEGREES_PER_RADIAN) : "null");
    m.add("latitude_speed", known ? json_number(positions.latitude_velocity[k] * DEGREES_PER_RADIAN) : "null");
    m.add("retrograde", json_boolean(positions.velocity[k] < 0.0));
    m.add("house", std::to_string(positions.house[k]));
    m.add("sign_number", std::to_string(sign));
    double in_sign = normalize_degrees(lon) - 30.0 * (sign - 1);
    if (in_sign < 0.0) in_sign = 0.0;
    m.add("degree_in_sign", json_number(in_sign));
    m.add("element", json_quoted(ELEMENT_KEYS[(sign - 1) % 4]));
    m.add("mode", json_quoted(MODE_KEYS[(sign - 1) % 3]));
    if (interpreted) add_interpretation(m, interpretation_text([k] { interpret_position(k); }));
    return m.text();
}

// With `interpreted` (a single chart with =I) each object has the paragraph
// the interpreted position list prints for it.
std::vector<std::string> object_entries(const ChartPositions& positions, bool (*listed)(int),
                                        bool interpreted = false) {
    std::vector<std::string> objects;
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (listed(k)) objects.push_back(object_entry(positions, k, interpreted));
    return objects;
}

bool listed_object(int k) { return object_listed(k); }

std::vector<std::string> house_entries(const ChartPositions& positions) {
    std::vector<std::string> houses;
    for (int h = 1; h <= 12; h++) {
        JsonMembers m;
        m.add("number", std::to_string(h));
        m.add("longitude", json_number(positions.cusp[h]));
        m.add("sign", json_quoted(sign_name[sign_of_longitude(positions.cusp[h])]));
        houses.push_back(m.text());
    }
    return houses;
}

std::string aspect_entry(const ChartPositions& first, const ChartPositions& second, int p, int q, long power,
                         bool interpreted = false) {
    const int n = aspect_grid->code[p][q];
    JsonMembers m;
    m.add("object1", std::to_string(p));
    m.add("name1", json_quoted(object_name[p]));
    m.add("object2", std::to_string(q));
    m.add("name2", json_quoted(object_name[q]));
    m.add("aspect", std::to_string(n));
    m.add("aspect_name", json_quoted(aspect_name[n]));
    m.add("abbreviation", json_quoted(aspect_abbrev[n]));
    if (settings.aspects_parallel) {
        m.add("angle", "null");
        m.add("separation", "null");
    } else {
        m.add("angle", json_number(aspect_angle[n]));
        m.add("separation", json_number(arc_distance(first.longitude[p], second.longitude[q])));
    }
    m.add("orb", json_number(aspect_grid->value[p][q] / 60.0));
    m.add("power", json_number(power * 0.002));
    if (interpreted) add_interpretation(m, interpretation_text([p, q] { interpret_aspect(p, q); }));
    return m.text();
}

// One chart of a relationship: its record, objects, houses and angles.
std::string member_chart(const char* role, const ChartView& v, const ChartPositions& positions, bool (*listed)(int)) {
    JsonMembers angles;
    angles.add("ascendant", json_number(positions.longitude[OBJ_ASCENDANT]));
    angles.add("midheaven", json_number(positions.longitude[OBJ_MIDHEAVEN]));
    std::string out = "{\n";
    out += std::string("      \"role\": ") + json_quoted(role) + ",\n";
    out += "      \"chart\": " + chart_block(v) + ",\n";
    out += "      \"objects\": " + json_list(object_entries(positions, listed), "      ") + ",\n";
    out += "      \"houses\": " + json_list(house_entries(positions), "      ") + ",\n";
    out += "      \"angles\": " + angles.text() + "\n";
    return out + "    }";
}

}  // namespace

std::string chart_json() {
    const int kind = settings.relationship;
    const bool comparison = kind < 0;
    if (comparison ? !fill_comparison_grid(0) : !fill_aspect_grid(0)) return "";

    // The first and second charts of a relationship, cast afresh from their
    // records: chart_current holds the first after the cast, chart_slot2 the
    // second (the progressed comparison's second chart is the first
    // progressed: its record is the moment it is progressed to).
    const ChartView first = view_of(chart_current, true);
    const ChartView second = view_of(chart_slot2, true);

    // The chart the top-level objects describe, and its record.
    ChartView shown = view_of(chart_current, true);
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
    } else if (kind == 0 && shown.has_moment) {
        shown.cast_julian_day = julian_day_of_centuries(cast_state.centuries);
    }

    // A single chart with =I carries the paragraphs its position and aspect
    // lists print.
    const bool interpreted = settings.interpret && kind == 0;
    std::vector<std::string> aspects;
    if (comparison) {
        for (const ComparisonAspect& pick : comparison_aspect_picks())
            aspects.push_back(aspect_entry(chart2_positions, chart1_positions, pick.p, pick.q, pick.power));
    } else {
        for (const AspectPick& pick : strongest_aspects())
            aspects.push_back(aspect_entry(chart_positions, chart_positions, pick.p, pick.q, pick.power,
                                           interpreted));
    }

    // A chart of its own moment has the angles of its cast (the last one);
    // a composite, a chart of stored positions and the first chart of a
    // comparison take them from their positions.
    JsonMembers angles;
    if (comparison || kind == 2 || !shown.has_moment) {
        angles.add("ascendant", json_number(positions->longitude[OBJ_ASCENDANT]));
        angles.add("midheaven", json_number(positions->longitude[OBJ_MIDHEAVEN]));
        angles.add("ramc", "null");
    } else {
        angles.add("ascendant", json_number(cast_state.ascendant));
        angles.add("midheaven", json_number(cast_state.midheaven));
        angles.add("ramc", json_number(normalize_degrees(cast_state.ramc * DEGREES_PER_RADIAN)));
    }

    std::string out = "{\n";
    out += "  \"program\": \"Orrerium\",\n";
    out += std::string("  \"version\": ") + json_quoted(PROGRAM_VERSION) + ",\n";
    out += "  \"schema_version\": " + std::to_string(SCHEMA_VERSION) + ",\n";
    out += std::string("  \"kind\": ") + json_quoted(kind_name(kind)) + ",\n";
    out += "  \"chart\": " + chart_block(shown) + ",\n";
    out += "  \"settings\": " + settings_block() + ",\n";
    out += "  \"objects\": " + json_list(object_entries(*positions, listed_object, interpreted), "  ") + ",\n";
    out += "  \"houses\": " + json_list(house_entries(*positions), "  ") + ",\n";
    out += "  \"angles\": " + angles.text() + ",\n";
    if (kind != 0) {
        std::vector<std::string> charts;
        charts.push_back(member_chart("first", first, chart1_positions, listed_object));
        charts.push_back(member_chart("second", second, chart2_positions,
                                      comparison ? listed_in_second_chart : listed_object));
        out += "  \"charts\": " + json_list(charts, "  ") + ",\n";
    }
    out += "  \"aspects\": " + json_list(aspects, "  ") + "\n";
    return out + "}\n";
}

int write_json_chart() {
    if (settings.relationship >= 4) {
        report_not_available("The JSON form of a date difference or biorhythm chart");
        return 0;
    }
    const std::string text = chart_json();
    if (text.empty()) return 0;
    if (json_output.file_name == "-") {
        std::fflush(stdout);
        const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                        std::fflush(stdout) == 0;
        if (!ok) show_error("The JSON chart could not be written to standard output.");
        return ok ? 1 : 0;
    }
    FileWrite w;
    if (!open_file_write(w, json_output.file_name.c_str(), true)) return 0;
    std::fputs(text.c_str(), w.stream);
    return finish_file_write(w);
}

bool json_lists_search_events() {
    const UserSettings& s = settings;
    return s.show_day_search || s.show_transit_search || (s.show_horizon && s.horizon_rise_set) ||
           s.show_eclipses || s.show_transit_influence || s.show_day_influence;
}

int write_json_search_events(const SearchEventLog& log) {
    if (json_output.file_name == "-") {
        std::fflush(stdout);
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
