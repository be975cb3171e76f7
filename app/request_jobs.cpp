#include "app/request_jobs.h"

#include <mutex>

#include "astro/angles.h"
#include "astro/time_zones.h"
#include "charts/json_chart.h"
#include "core/atlas.h"
#include "core/json_text.h"
#include "core/utf8.h"
#include "switches/chart_values.h"
#include "switches/value_readers.h"

namespace {

// The options of a request, one text: its items after the moment, place
// and zone, each ended by a NUL (no item holds one).
std::string options_key(const RequestItems& r) {
    std::string key;
    for (size_t k = r.options_at; k < r.items.size(); k++) {
        key += r.items[k];
        key += '\0';
    }
    return key;
}

bool covered(const RequestItems& r) {
    return !r.has_text && !r.has_switches && r.options_at >= 6 && r.options_at <= r.items.size();
}

}  // namespace

bool request_chart(const RequestItems& r, const ChartInfo& defaults, ChartInfo* out, ZoneNameCheck* zone) {
    const std::vector<std::string>& item = r.items;
    const size_t end = r.options_at;
    if (end < 6 || end > item.size() || item[1] != "_q") return false;

    // _q month day year time: a new chart at the default zone and place,
    // each value read whole and in range.
    const char* month = item[2].c_str();
    const char* day = item[3].c_str();
    const char* year = item[4].c_str();
    const char* time = item[5].c_str();
    if (!reads_whole(month, VALUE_MONTH) || !reads_whole(day, VALUE_DAY) || !reads_whole(year, VALUE_YEAR) ||
        !reads_whole(time, VALUE_TIME))
        return false;
    ChartInfo c;
    c.daylight = defaults.daylight;
    c.zone = defaults.zone;
    c.longitude = defaults.longitude;
    c.latitude = defaults.latitude;
    c.month = read_int(month, VALUE_MONTH);
    c.day = read_int(day, VALUE_DAY);
    c.year = read_int(year, VALUE_YEAR);
    c.time = read_real(time, VALUE_TIME);
    if (!valid_month(c.month) || !valid_year(c.year) || !valid_day(c.month, c.day, c.year) || !valid_time(c.time) ||
        !valid_offset(c.daylight) || !valid_offset(c.zone) || !valid_longitude(c.longitude) ||
        !valid_latitude(c.latitude))
        return false;

    // A zone by name at the chart's local time (_zZ, and _zL with the
    // town's zone); a time in a gap or fold, which is warned about, is left
    // to the records.
    auto named_zone = [&c](const std::string& name) {
        const double hours = packed_to_decimal(c.time);
        ZoneOffsets offsets;
        std::string error;
        if (!zone_offsets_at(name.c_str(), c.month, c.day, c.year, hours, &offsets, &error)) return false;
        if (!zone_local_time_notice(name.c_str(), c.month, c.day, c.year, hours, offsets).empty()) return false;
        c.zone = decimal_to_packed(offsets.zone);
        c.daylight = decimal_to_packed(offsets.daylight);
        c.zone_name = name;
        return true;
    };
    // An hour offset as _z and _z0 read it.
    auto offset = [](const std::string& text, double* value) {
        if (!reads_as_number(text.c_str(), VALUE_ZONE) || !reads_whole(text.c_str(), VALUE_ZONE)) return false;
        *value = read_real(text.c_str(), VALUE_ZONE);
        return valid_offset(*value);
    };

    size_t k = 6;
    if (k + 2 <= end && item[k] == "_zL") {
        // A town of the atlas: one answer and no other town it could be.
        AtlasPlace place;
        std::vector<AtlasPlace> candidates;
        if (find_place(item[k + 1].c_str(), &place, &candidates) != ATLAS_FOUND || !candidates.empty()) return false;
        if (!named_zone(place.zone)) return false;
        // The atlas counts longitude east, the chart west.
        c.longitude = decimal_to_packed(-place.longitude);
        c.latitude = decimal_to_packed(place.latitude);
        c.location = clean_user_text(place_label(place, false));
        k += 2;
    } else if (k + 3 <= end && item[k] == "_zl") {
        const char* lon = item[k + 1].c_str();
        const char* lat = item[k + 2].c_str();
        if (!reads_whole(lon, VALUE_LONGITUDE) || !reads_whole(lat, VALUE_LATITUDE)) return false;
        c.longitude = read_real(lon, VALUE_LONGITUDE);
        c.latitude = read_real(lat, VALUE_LATITUDE);
        if (!valid_longitude(c.longitude) || !valid_latitude(c.latitude)) return false;
        k += 3;
    } else {
        return false;
    }
    if (k + 4 <= end && item[k] == "_z" && item[k + 2] == "_z0") {
        if (!offset(item[k + 1], &c.zone) || !offset(item[k + 3], &c.daylight)) return false;
        k += 4;
    } else if (k + 2 <= end && item[k] == "_zZ") {
        if (!named_zone(item[k + 1])) return false;
        k += 2;
    }
    if (k != end) return false;

    if (r.has_name) c.name = clean_user_text(r.name);
    if (r.has_location) c.location = clean_user_text(r.location);
    *zone = zone_name_check(c);
    *out = std::move(c);
    return true;
}

bool RequestJobs::prepare(const RequestItems& r, const JsonValue* id, int line, PreparedRequest* out) const {
    if (!covered(r)) return false;
    const std::string key = options_key(r);
    std::shared_ptr<const ChartJob> job;
    ChartInfo defaults;
    {
        std::shared_lock<std::shared_mutex> lock(mutex_);
        if (defaults_known_ != 1) return false;
        const auto found = jobs_.find(key);
        if (found == jobs_.end()) return false;
        job = found->second;
        defaults = defaults_;
    }
    ChartInfo chart;
    ZoneNameCheck zone;
    if (!request_chart(r, defaults, &chart, &zone)) return false;
    PreparedRequest& p = *out;
    p.id_text = id ? json_text(*id) : std::string("null");
    p.line = line;
    p.has_job = true;
    p.job = *job;
    p.job.chart = std::move(chart);
    p.job.zone = std::move(zone);
    p.has_text = false;
    p.text.clear();
    p.warnings.clear();
    p.result.clear();
    p.ok = false;
    return true;
}

void RequestJobs::keep(const RequestItems& r, const PreparedRequest& p) {
    if (!covered(r) || !p.has_job || !p.warnings.empty()) return;
    const std::string key = options_key(r);
    int known;
    {
        std::shared_lock<std::shared_mutex> lock(mutex_);
        if (jobs_.size() >= KEPT_LIMIT || jobs_.count(key)) return;
        known = defaults_known_;
    }
    if (known == 0) {
        // Only keep writes the defaults, and its callers hold the records'
        // lock: one thread at a time gets here.
        ChartInfo d;
        known = request_start_defaults(&d) ? 1 : -1;
        std::unique_lock<std::shared_mutex> lock(mutex_);
        defaults_ = d;
        defaults_known_ = known;
    }
    if (known != 1) return;
    // The job is kept only when its own request, read here, gives the
    // chart the records gave it.
    ChartInfo chart;
    ZoneNameCheck zone;
    if (!request_chart(r, defaults_, &chart, &zone)) return;
    if (!(chart == p.job.chart) || zone.name != p.job.zone.name || zone.zone != p.job.zone.zone ||
        zone.daylight != p.job.zone.daylight)
        return;
    auto job = std::make_shared<const ChartJob>(p.job);
    std::unique_lock<std::shared_mutex> lock(mutex_);
    if (jobs_.size() < KEPT_LIMIT) jobs_.emplace(key, std::move(job));
}
