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
#include "core/json_sink.h"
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
std::string verified_zone_name(const ChartInfo& c, const ZoneNameCheck& z) {
    if (z.name.empty() || z.name != c.zone_name) return "";
    const bool same = std::fabs(z.zone - packed_to_decimal(c.zone)) < 1e-6 &&
                      std::fabs(z.daylight - packed_to_decimal(c.daylight)) < 1e-6;
    return same ? c.zone_name : "";
}

std::string verified_zone_name(const ChartInfo& c) { return verified_zone_name(c, zone_name_check(c)); }

void chart_block(const ChartView& v, JsonSink& m, const ZoneNameCheck* zone_check = nullptr) {
    const ChartInfo& c = *v.info;
    m.begin_object();
    m.put_text("name", c.name);
    m.put_text("location", c.location);
    // The record as stored: packed values, zone west positive.
    const bool t = v.has_moment;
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

void settings_block(const SingleChartValues& v, JsonSink& m) {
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
    set_text_tap(&text, true);
    print();
    set_text_tap(nullptr, false);
    return unwrapped_text(text);
}

// Adds the interpretation member when the text is not empty.
void add_interpretation(JsonSink& m, const std::string& text) {
    if (!text.empty()) m.put_text("interpretation", text);
}

// With `interpreted` (a single chart of the records with =I) the object has
// the paragraph the interpreted position list prints for it.
void object_entry(const ChartPositions& positions, int k, const ChartJsonNames& names, int use_ephemeris,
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

void object_entries(const ChartPositions& positions, bool (*listed)(int), JsonSink& m) {
    const ChartJsonNames names = chart_json_names();
    m.begin_list();
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (listed(k)) object_entry(positions, k, names, settings.use_ephemeris, m);
    m.end_list();
}

bool listed_object(int k) { return object_listed(k); }

void house_entries(const ChartPositions& positions, JsonSink& m) {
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

void aspect_entry(const AspectGrid& grid, const ChartJsonNames& names, int parallel, const ChartPositions& first,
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
void angles_block(const ChartPositions& positions, const CastState* cast, JsonSink& m) {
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

// One chart of a relationship: its record, objects, houses and angles.
void member_chart(const char* role, const ChartView& v, const ChartPositions& positions, bool (*listed)(int),
                  JsonSink& m) {
    m.begin_object(true);
    m.put_text("role", role);
    m.key("chart");
    chart_block(v, m);
    m.key("objects");
    object_entries(positions, listed, m);
    m.key("houses");
    house_entries(positions, m);
    m.key("angles");
    m.begin_object();
    m.put_number("ascendant", positions.longitude[OBJ_ASCENDANT]);
    m.put_number("midheaven", positions.longitude[OBJ_MIDHEAVEN]);
    m.end_object();
    m.end_object();
}

}  // namespace

ChartJsonNames chart_json_names() {
    ChartJsonNames n;
    n.objects = object_name;
    n.aspects = aspect_name;
    n.abbreviations = aspect_abbrev;
    n.angles = aspect_angle;
    return n;
}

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
void json_opening(int kind, JsonSink& m) {
    m.put_text("program", "Orrerium");
    m.put_text("version", PROGRAM_VERSION);
    m.put_integer("schema_version", SCHEMA_VERSION);
    m.put_text("kind", kind_name(kind));
}

}  // namespace

void write_single_chart_members(const SingleChartValues& v, JsonSink& m) {
    const ChartPositions& positions = *v.positions;
    const ChartJsonNames& names = *v.names;
    ChartView shown = view_of(*v.chart, true);
    if (shown.has_moment) shown.cast_julian_day = julian_day_of_centuries(v.state->centuries);

    json_opening(0, m);
    m.key("chart");
    chart_block(shown, m, v.zone);
    m.key("settings");
    settings_block(v, m);
    m.key("objects");
    m.begin_list();
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (!(*v.restrict)[k] && k != v.center_object)
            object_entry(positions, k, names, v.use_ephemeris, m, v.interpreted);
    m.end_list();
    m.key("houses");
    house_entries(positions, m);
    m.key("angles");
    angles_block(positions, shown.has_moment ? v.state : nullptr, m);
    m.key("aspects");
    m.begin_list();
    for (const AspectPick& pick : *v.aspects)
        aspect_entry(*v.grid, names, v.aspects_parallel, positions, positions, pick.p, pick.q, pick.power, m,
                     v.interpreted);
    m.end_list();
}

std::string single_chart_json(const SingleChartValues& v) {
    JsonTextSink text;
    text.out.reserve(24 * 1024);
    text.begin_object(true);
    write_single_chart_members(v, text);
    text.end_object();
    text.out += '\n';
    return std::move(text.out);
}

std::string chart_json() {
    const int kind = settings.relationship;
    const bool comparison = kind < 0;
    if (comparison ? !fill_comparison_grid(0) : !fill_aspect_grid(0)) return "";
    const ChartJsonNames names = chart_json_names();

    if (kind == 0) {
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

    // The aspects are picked before anything is written, as they always were.
    std::vector<ComparisonAspect> comparison_picks;
    std::vector<AspectPick> picks;
    if (comparison)
        comparison_picks = comparison_aspect_picks();
    else
        picks = strongest_aspects();

    JsonTextSink m;
    m.begin_object(true);
    json_opening(kind, m);
    m.key("chart");
    chart_block(shown, m);
    m.key("settings");
    settings_block(settings_of_records(), m);
    m.key("objects");
    object_entries(*positions, listed_object, m);
    m.key("houses");
    house_entries(*positions, m);
    // A chart of its own moment has the angles of its cast (the last one);
    // a composite, a chart of stored positions and the first chart of a
    // comparison take them from their positions.
    m.key("angles");
    angles_block(*positions, comparison || kind == 2 || !shown.has_moment ? nullptr : &cast_state, m);
    m.key("charts");
    m.begin_list();
    member_chart("first", first, chart1_positions, listed_object, m);
    member_chart("second", second, chart2_positions, comparison ? listed_in_second_chart : listed_object, m);
    m.end_list();

    m.key("aspects");
    m.begin_list();
    const int parallel = settings.aspects_parallel;
    if (comparison) {
        for (const ComparisonAspect& pick : comparison_picks)
            aspect_entry(*aspect_grid, names, parallel, chart2_positions, chart1_positions, pick.p, pick.q,
                         pick.power, m);
    } else {
        for (const AspectPick& pick : picks)
            aspect_entry(*aspect_grid, names, parallel, chart_positions, chart_positions, pick.p, pick.q,
                         pick.power, m);
    }
    m.end_list();
    m.end_object();
    m.out += '\n';
    return std::move(m.out);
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
