#include "charts/json_chart.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/calendar.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "charts/grid_lists.h"
#include "charts/position_list.h"
#include "core/file_writer.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "core/vocabulary.h"

JsonOutput json_output;

void reset_json_output() { json_output = JsonOutput{}; }

bool json_to_standard_output() { return json_output.on && json_output.file_name == "-"; }

namespace {

// A JSON string: quotes, backslashes and controls escaped, bytes that are
// not UTF-8 replaced by U+FFFD so the text stays valid.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            i++;
        } else if (c < 0x20 || c == 0x7f) {
            out += string_printf("\\u%04x", c);
            i++;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            i++;
        } else {
            const int n = utf8_length(s, i);
            if (n == 0) {
                out += "\xef\xbf\xbd";
                i++;
            } else {
                out.append(s, i, static_cast<size_t>(n));
                i += static_cast<size_t>(n);
            }
        }
    }
    return out + "\"";
}

// A number with enough digits to be the stored double's nearest tenth of a
// millionth; null when it is not finite.
std::string number(double x) {
    if (!std::isfinite(x)) return "null";
    std::string text = string_printf("%.9f", x);
    // Trailing zeros add nothing.
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

std::string boolean(bool b) { return b ? "true" : "false"; }

// Collects "key": value pairs of one object.
struct Members {
    std::vector<std::string> items;
    void add(const char* key, const std::string& value) { items.push_back(quoted(key) + ": " + value); }
    std::string text() const {
        std::string out = "{";
        for (size_t i = 0; i < items.size(); i++) {
            out += i ? ", " : "";
            out += items[i];
        }
        return out + "}";
    }
};

std::string list(const std::vector<std::string>& entries, const char* indent) {
    if (entries.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < entries.size(); i++)
        out += std::string(indent) + "  " + entries[i] + (i + 1 < entries.size() ? ",\n" : "\n");
    return out + indent + "]";
}

std::string chart_block() {
    const ChartInfo& c = chart_current;
    Members m;
    m.add("name", quoted(c.name));
    m.add("location", quoted(c.location));
    m.add("month", std::to_string(c.month));
    m.add("day", std::to_string(c.day));
    m.add("year", std::to_string(c.year));
    m.add("time", number(c.time));
    m.add("daylight", number(c.daylight));
    m.add("zone", number(c.zone));
    m.add("longitude", number(c.longitude));
    m.add("latitude", number(c.latitude));
    m.add("julian_day", number(julian_day_of_centuries(cast_state.centuries)));
    return m.text();
}

std::string settings_block() {
    Members m;
    const int system = settings.house_system;
    m.add("house_system", quoted(system >= 0 && system < HOUSE_SYSTEM_COUNT ? house_system_name[system] : ""));
    m.add("zodiac", quoted(settings.sidereal ? "sidereal" : "tropical"));
    m.add("zodiac_offset", number(cast_state.zodiac_offset_total));
    m.add("ephemeris", boolean(settings.use_ephemeris != 0));
    m.add("heliocentric", boolean(settings.center_object != 0));
    return m.text();
}

std::string object_entry(int k) {
    const double lon = chart_positions.longitude[k];
    Members m;
    m.add("number", std::to_string(k));
    m.add("name", quoted(object_name[k]));
    m.add("longitude", number(lon));
    m.add("sign", quoted(sign_name[sign_of_longitude(lon)]));
    m.add("latitude", is_computed_point(k) ? "null" : number(chart_positions.latitude[k]));
    const bool known = velocity_known(k) && !is_computed_point(k);
    m.add("speed", known ? number(chart_positions.velocity[k] * DEGREES_PER_RADIAN) : "null");
    m.add("latitude_speed",
          known ? number(chart_positions.latitude_velocity[k] * DEGREES_PER_RADIAN) : "null");
    m.add("retrograde", boolean(chart_positions.velocity[k] < 0.0));
    m.add("house", std::to_string(chart_positions.house[k]));
    return m.text();
}

std::string aspect_entry(const AspectPick& pick) {
    const int p = pick.p, q = pick.q;
    const int n = aspect_grid->code[p][q];
    Members m;
    m.add("object1", std::to_string(p));
    m.add("name1", quoted(object_name[p]));
    m.add("object2", std::to_string(q));
    m.add("name2", quoted(object_name[q]));
    m.add("aspect", std::to_string(n));
    m.add("aspect_name", quoted(aspect_name[n]));
    m.add("abbreviation", quoted(aspect_abbrev[n]));
    if (settings.aspects_parallel) {
        m.add("angle", "null");
        m.add("separation", "null");
    } else {
        m.add("angle", number(aspect_angle[n]));
        m.add("separation", number(arc_distance(chart_positions.longitude[p], chart_positions.longitude[q])));
    }
    m.add("orb", number(aspect_grid->value[p][q] / 60.0));
    m.add("power", number(pick.power * 0.002));
    return m.text();
}

}  // namespace

std::string chart_json() {
    if (!fill_aspect_grid(0)) return "";
    std::vector<std::string> objects, houses, aspects;
    for (int k = 1; k <= OBJECT_LAST; k++)
        if (object_listed(k)) objects.push_back(object_entry(k));
    for (int h = 1; h <= 12; h++) {
        Members m;
        m.add("number", std::to_string(h));
        m.add("longitude", number(chart_positions.cusp[h]));
        m.add("sign", quoted(sign_name[sign_of_longitude(chart_positions.cusp[h])]));
        houses.push_back(m.text());
    }
    for (const AspectPick& pick : strongest_aspects()) aspects.push_back(aspect_entry(pick));

    Members angles;
    angles.add("ascendant", number(cast_state.ascendant));
    angles.add("midheaven", number(cast_state.midheaven));
    angles.add("ramc", number(normalize_degrees(cast_state.ramc * DEGREES_PER_RADIAN)));

    std::string out = "{\n";
    out += "  \"program\": \"Orrerium\",\n";
    out += std::string("  \"version\": ") + quoted(PROGRAM_VERSION) + ",\n";
    out += "  \"chart\": " + chart_block() + ",\n";
    out += "  \"settings\": " + settings_block() + ",\n";
    out += "  \"objects\": " + list(objects, "  ") + ",\n";
    out += "  \"houses\": " + list(houses, "  ") + ",\n";
    out += "  \"angles\": " + angles.text() + ",\n";
    out += "  \"aspects\": " + list(aspects, "  ") + "\n";
    return out + "}\n";
}

int write_json_chart() {
    if (settings.relationship < 0) {
        report_not_available("The JSON form of a comparison chart");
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
