/*
 * Builds one JSON record per printed search event and appends it as a line to the log. An
 * EventRecord clears the log's text when constructed, so the event must be printed after that and
 * before finish, which splits the gathered text into the event line and its interpretation.
 * Callers add their own members in between. Without a log the constructor and finish do nothing.
 */
#include "search/event_json.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/records.h"
#include "core/vocabulary.h"

std::string json_inline_list(const std::vector<std::string>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); i++) out += (i ? ", " : "") + entries[i];
    return out + "]";
}

double event_julian_day(const ChartInfo& clock, int month, int day, int year, double minutes) {
    // The offset has the reverse sign of the clock's, to go from local time to UT: 13:17 with zone
    // 5 and daylight 1 is 17:17 UT, day number + 0.220.
    return static_cast<double>(julian_day_number(month, day, year)) - 0.5 + minutes / 1440.0 +
           (packed_to_decimal(clock.zone) - packed_to_decimal(clock.daylight)) / 24.0;
}

EventRecord::EventRecord(SearchEventLog* log, const char* kind, const ChartInfo& clock,
                         double julian_day)
    : log_(log) {
    if (!log_) return;
    log_->text.clear();
    // Whole seconds to add to UT, rounded because the decimal hours may be inexact; -4 hours gives
    // -14400.
    const long offset = std::lround(
        (packed_to_decimal(clock.daylight) - packed_to_decimal(clock.zone)) * 3600.0);
    members_.add("event", json_quoted(kind));
    members_.add("julian_day", json_number(julian_day));
    members_.add("utc_time", json_quoted(iso8601_time(julian_day, 0, true)));
    members_.add("local_time", json_quoted(iso8601_time(julian_day, offset, false)));
    members_.add("utc_offset", json_quoted(iso8601_offset(offset)));
}

std::string EventRecord::object(int k, int sign, double longitude) const {
    JsonMembers m;
    m.add("number", std::to_string(k));
    m.add("name", json_quoted(k >= 0 && k < OBJECT_COUNT ? object_name[k] : ""));
    // A sign outside 1 to 12 gives null for both sign members and never indexes sign_name.
    const bool has_sign = sign >= 1 && sign <= 12;
    m.add("sign", has_sign ? std::to_string(sign) : "null");
    m.add("sign_name", has_sign ? json_quoted(sign_name[sign]) : "null");
    m.add("longitude", json_number(longitude));
    return m.text();
}

// Takes the first printed line as the text and the unwrapped remainder, if not empty, as the
// interpretation. Clearing log_ at the end makes a second call harmless.
void EventRecord::finish() {
    if (!log_) return;
    const std::string& t = log_->text;
    const size_t end = t.find('\n');
    members_.add("text", json_quoted(t.substr(0, end)));
    if (end != std::string::npos) {
        const std::string rest = unwrapped_text(t.substr(end + 1));
        if (!rest.empty()) members_.add("interpretation", json_quoted(rest));
    }
    log_->lines += members_.text();
    log_->lines += '\n';
    log_->count++;
    log_->text.clear();
    log_ = nullptr;
}

double chart_julian_day(const ChartInfo& chart) {
    return moment_day_number(chart.month, chart.day, chart.year, chart.time, chart.daylight,
                             chart.zone) -
           0.5;
}

std::string json_aspect_name(int aspect) {
    if (settings.aspects_parallel) return json_quoted(aspect == 1 ? "Parallel" : "Contraparallel");
    return json_quoted(aspect >= 1 && aspect <= ASPECT_LAST ? aspect_name[aspect] : "");
}

void add_influence_members(EventRecord& r, const InfluenceLine& line) {
    if (!r.on()) return;
    r.add("rank", std::to_string(line.rank));
    r.add("progressed", json_boolean(line.progressed));
    r.add("aspect", std::to_string(line.aspect));
    r.add("aspect_name", json_aspect_name(line.aspect));
    const std::string first = r.object(line.object1, line.sign1, line.longitude1);
    const std::string second = r.object(line.object2, line.sign2, line.longitude2);
    if (line.natal_second) {
        r.add("objects", json_inline_list({first}));
        r.add("natal", second);
        // A return is aspect 1 of an object to its own natal place; with parallels on, 1 means a
        // parallel instead.
        r.add("return", json_boolean(line.aspect == 1 && line.object1 == line.object2 &&
                                     !settings.aspects_parallel));
    } else {
        r.add("objects", json_inline_list({first, second}));
    }
    // The orb in degrees as the line shows it, to the minute.
    r.add("orb", json_number(line.orb_minutes / 60.0));
    // The sign of the orb carries the direction: -90 minutes gives orb -1.5 and applying true,
    // while zero counts as not applying.
    r.add("applying", json_boolean(line.orb_minutes < 0));
    r.add("power", json_number(line.power));
}

// Joins wrapped lines with a space and turns a run of blank lines into one newline, dropping those
// at either end: "  Sun in\n  Aries\n\nMoon" becomes "Sun in Aries\nMoon".
std::string unwrapped_text(const std::string& printed) {
    std::string out;
    bool paragraph_ended = false;
    size_t at = 0;
    while (at < printed.size()) {
        size_t end = printed.find('\n', at);
        if (end == std::string::npos) end = printed.size();
        size_t first = printed.find_first_not_of(' ', at);
        size_t last = printed.find_last_not_of(' ', end - 1);
        // On a blank line the search stops at the newline itself, so first >= end catches it, even
        // when end is 0 and end - 1 wraps round.
        if (first == std::string::npos || first >= end || last == std::string::npos || last < first) {
            paragraph_ended = !out.empty();
        } else {
            if (!out.empty()) out += paragraph_ended ? '\n' : ' ';
            out.append(printed, first, last - first + 1);
            paragraph_ended = false;
        }
        at = end + 1;
    }
    return out;
}
