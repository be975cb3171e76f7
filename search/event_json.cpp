#include "search/event_json.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/calendar.h"
#include "core/vocabulary.h"

std::string json_inline_list(const std::vector<std::string>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); i++) out += (i ? ", " : "") + entries[i];
    return out + "]";
}

double event_julian_day(const ChartInfo& clock, int month, int day, int year, double minutes) {
    return static_cast<double>(julian_day_number(month, day, year)) - 0.5 + minutes / 1440.0 +
           (packed_to_decimal(clock.zone) - packed_to_decimal(clock.daylight)) / 24.0;
}

EventRecord::EventRecord(SearchEventLog* log, const char* kind, const ChartInfo& clock,
                         double julian_day)
    : log_(log) {
    if (!log_) return;
    log_->text.clear();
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
    const bool has_sign = sign >= 1 && sign <= 12;
    m.add("sign", has_sign ? std::to_string(sign) : "null");
    m.add("sign_name", has_sign ? json_quoted(sign_name[sign]) : "null");
    m.add("longitude", json_number(longitude));
    return m.text();
}

void EventRecord::finish() {
    if (!log_) return;
    const std::string& t = log_->text;
    const size_t end = t.find('\n');
    members_.add("text", json_quoted(t.substr(0, end)));
    log_->lines += members_.text();
    log_->lines += '\n';
    log_->count++;
    log_->text.clear();
    log_ = nullptr;
}
