#include "astro/time_zones.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

#include "astro/calendar.h"
#include "core/text_output.h"

namespace {

constexpr std::int64_t DAY_SECONDS = 86400;
// Julian day number of 1 January 1970, where the clock's seconds start.
constexpr long EPOCH_DAY_NUMBER = 2440588;
// How far to look for the standard time around a daylight-saving time:
// Europe's war years kept summer time for up to five years on end.
constexpr std::int64_t STANDARD_SEARCH_SECONDS = 30LL * 366 * DAY_SECONDS;
constexpr std::int64_t STANDARD_SEARCH_STEP = 7 * DAY_SECONDS;

std::string zone_directory() {
    const char* dir = std::getenv("TZDIR");
    return dir && dir[0] ? dir : "/usr/share/zoneinfo";
}

bool zone_name_well_formed(const char* name) {
    if (!name || !name[0] || std::strlen(name) > 200) return false;
    // The "right/" zones count leap seconds in the clock, which civil
    // time does not; "localtime" is the machine's own setting.
    if (std::strncmp(name, "right/", 6) == 0 || std::strcmp(name, "localtime") == 0) return false;
    bool part_start = true;
    for (const char* p = name; *p; p++) {
        const char c = *p;
        const bool ordinary = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                              (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+';
        if (c == '/') {
            if (part_start) return false;  // empty part or leading '/'
            part_start = true;
            continue;
        }
        if (!ordinary) return false;  // dots, blanks, controls: never a path trick
        part_start = false;
    }
    return !part_start;
}

// TZ set to one zone file for the life of the guard, and put back after.
struct ZoneEnvironment {
    bool had = false;
    std::string old;
    explicit ZoneEnvironment(const std::string& path) {
        if (const char* tz = std::getenv("TZ")) {
            had = true;
            old = tz;
        }
        setenv("TZ", (":" + path).c_str(), 1);
        tzset();
    }
    ~ZoneEnvironment() {
        if (had)
            setenv("TZ", old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneEnvironment(const ZoneEnvironment&) = delete;
    ZoneEnvironment& operator=(const ZoneEnvironment&) = delete;
};

struct Instant {
    long offset = 0;  // seconds east of Greenwich
    bool daylight = false;
    std::string abbreviation;
};

bool instant_at(std::int64_t utc, Instant* out) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return false;
    out->offset = tm.tm_gmtoff;
    out->daylight = tm.tm_isdst > 0;
    out->abbreviation = tm.tm_zone ? tm.tm_zone : "";
    return true;
}

// The standard offset behind a daylight-saving instant: that of the nearest
// standard time before it, or failing that after it.
long standard_offset_near(std::int64_t utc, const Instant& at) {
    for (int direction : {-1, 1}) {
        for (std::int64_t d = STANDARD_SEARCH_STEP; d <= STANDARD_SEARCH_SECONDS;
             d += STANDARD_SEARCH_STEP) {
            Instant other;
            if (!instant_at(utc + direction * d, &other)) break;
            if (!other.daylight) return other.offset;
        }
    }
    return at.offset;  // a zone that never leaves daylight time
}

// Splits the offset of an instant into the chart's zone and daylight.
bool offsets_of_instant(std::int64_t utc, double* zone, double* daylight, std::string* abbreviation) {
    Instant at;
    if (!instant_at(utc, &at)) return false;
    const long standard = at.daylight ? standard_offset_near(utc, at) : at.offset;
    *zone = -standard / 3600.0;
    *daylight = (at.offset - standard) / 3600.0;
    if (abbreviation) *abbreviation = at.abbreviation;
    return true;
}

std::string clock_text(double hours) {
    long seconds = std::lround(hours * 3600.0);
    const char* sign = seconds < 0 ? "-" : "";
    seconds = std::labs(seconds);
    std::string text = string_printf("%s%ld:%02ld", sign, seconds / 3600, seconds / 60 % 60);
    if (seconds % 60) text += string_printf(":%02ld", seconds % 60);
    return text;
}

// "UTC-5:00 (EST)" for zone 5, daylight 0.
std::string offset_text(double zone, double daylight, const std::string& abbreviation) {
    const double east = daylight - zone;
    std::string text = "UTC" + std::string(east < 0 ? "-" : "+") + clock_text(std::fabs(east));
    text += daylight != 0.0 ? ", daylight time" : ", standard time";
    if (!abbreviation.empty()) text += " " + abbreviation;
    return text;
}

}  // namespace

bool zone_name_known(const char* name) {
    if (!zone_name_well_formed(name)) return false;
    const std::string path = zone_directory() + "/" + name;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Only a compiled zone file: the database's tables sit beside them.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {0, 0, 0, 0};
    const bool ok = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "TZif", 4) == 0;
    std::fclose(f);
    return ok;
}

namespace {

int zone_offsets_looked_up(const char* name, int month, int day, int year, double hours,
                           ZoneOffsets* out, std::string* error) {
    if (!zone_name_known(name)) {
        *error = string_printf("The time zone '%s' is not in the zone database.", name ? name : "");
        return 0;
    }
    if (!std::isfinite(hours)) {
        *error = "The chart's time is not a number.";
        return 0;
    }
    // The local time counted like the clock's seconds, as if it were
    // universal time; our calendar decides the day (Julian before 1582).
    const std::int64_t local =
        (static_cast<std::int64_t>(julian_day_number(month, day, year)) - EPOCH_DAY_NUMBER) *
            DAY_SECONDS +
        static_cast<std::int64_t>(std::llround(hours * 3600.0));

    ZoneEnvironment environment(zone_directory() + "/" + name);
    Instant before, after;
    if (!instant_at(local - DAY_SECONDS, &before) || !instant_at(local + DAY_SECONDS, &after)) {
        *error = string_printf("The date %d/%d/%d is outside what the system's zone database can convert.",
                               month, day, year);
        return 0;
    }
    // Each offset of the day around is a reading of the local time when the
    // instant it gives carries that same offset.
    auto reads = [local](long offset) {
        Instant at;
        return instant_at(local - offset, &at) && at.offset == offset;
    };
    const bool before_reads = reads(before.offset);
    const bool after_reads = after.offset != before.offset && reads(after.offset);

    ZoneOffsets result;
    std::int64_t taken_instant = local - before.offset;
    if (before_reads && after_reads) {
        result.local_time = ZONE_TIME_FOLD;
    } else if (!before_reads && !after_reads) {
        // A gap: the offsets before the change, read at an instant where
        // they were still in force.
        result.local_time = ZONE_TIME_GAP;
        taken_instant = local - DAY_SECONDS;
    } else if (after_reads) {
        taken_instant = local - after.offset;
    }
    if (!offsets_of_instant(taken_instant, &result.zone, &result.daylight, &result.abbreviation)) {
        *error = "The system's zone database could not convert the chart's moment.";
        return 0;
    }
    if (result.local_time != ZONE_TIME_CLEAR) {
        // The other side of the change, a day after (a gap) or at the second
        // occurrence (a fold).
        const std::int64_t other = result.local_time == ZONE_TIME_GAP ? local + DAY_SECONDS
                                                                      : local - after.offset;
        offsets_of_instant(other, &result.other_zone, &result.other_daylight, nullptr);
    }
    *out = result;
    return 1;
}

// The last look-up of this thread, asked for again at once when a chart's
// zone is set and then checked against its record (every look-up reads the
// zone file twice).  The zone files do not change while the program runs.
struct ZoneLookup {
    std::string directory, name;
    int month = 0, day = 0, year = 0;
    double hours = NAN;
    int found = 0;
    ZoneOffsets offsets;
    std::string error;
};
thread_local ZoneLookup last_lookup;

}  // namespace

int zone_offsets_at(const char* name, int month, int day, int year, double hours,
                    ZoneOffsets* out, std::string* error) {
    ZoneLookup& last = last_lookup;
    const std::string directory = zone_directory();
    if (name && last.name == name && last.directory == directory && last.month == month && last.day == day &&
        last.year == year && last.hours == hours) {
        if (last.found)
            *out = last.offsets;
        else
            *error = last.error;
        return last.found;
    }
    ZoneLookup now;
    const int found = zone_offsets_looked_up(name, month, day, year, hours, &now.offsets, &now.error);
    now.found = found;
    if (now.found)
        *out = now.offsets;
    else
        *error = now.error;
    if (name) {
        now.directory = directory;
        now.name = name;
        now.month = month;
        now.day = day;
        now.year = year;
        now.hours = hours;
        last = std::move(now);
    }
    return found;
}

std::string zone_local_time_notice(const char* name, int month, int day, int year,
                                   double hours, const ZoneOffsets& offsets) {
    if (offsets.local_time == ZONE_TIME_CLEAR) return "";
    const std::string when = string_printf("%s on %d/%d/%d", clock_text(hours).c_str(), month, day, year);
    const std::string taken = offset_text(offsets.zone, offsets.daylight, offsets.abbreviation);
    const std::string other = offset_text(offsets.other_zone, offsets.other_daylight, "");
    if (offsets.local_time == ZONE_TIME_GAP)
        return string_printf("The local time %s does not exist in %s (the clocks were put forward); "
                             "it is taken at the offset before the change, %s, not %s.",
                             when.c_str(), name, taken.c_str(), other.c_str());
    return string_printf("The local time %s occurs twice in %s (the clocks were put back); "
                         "the first is taken, %s, not %s.",
                         when.c_str(), name, taken.c_str(), other.c_str());
}
