#include "astro/time_zones.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <vector>

#include "astro/calendar.h"
#include "astro/zone_file.h"
#include "core/text_output.h"

namespace {

constexpr std::int64_t DAY_SECONDS = 86400;
// Julian day number of 1 January 1970, where the clock's seconds start.
constexpr long EPOCH_DAY_NUMBER = 2440588;
// How far to look for the standard time around a daylight-saving time:
// Europe's war years kept summer time for up to five years on end.
constexpr std::int64_t STANDARD_SEARCH_SECONDS = 30LL * 366 * DAY_SECONDS;
constexpr std::int64_t STANDARD_SEARCH_STEP = 7 * DAY_SECONDS;
// Eleven billion years: far beyond the years a struct tm holds.
constexpr double MAX_HOURS = 1e14;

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

struct Instant {
    long offset = 0;  // seconds east of Greenwich
    bool daylight = false;
    std::string abbreviation;
};

// A zone file read once and kept while the file on disk is the same one.
struct LoadedZone {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};
    std::shared_ptr<const ZoneFile> zone;  // null: not a well-formed zone file
};

// The zone files this thread has read, the latest first.  Per thread, so
// that look-ups from several threads share nothing; a file replaced on disk
// (another inode, size or time) is read again.
constexpr std::size_t LOADED_ZONES_KEPT = 32;
// The largest file taken for a zone file (the largest in the database is a
// few kilobytes).
constexpr off_t ZONE_FILE_LIMIT = 1 << 20;
thread_local std::vector<LoadedZone> loaded_zones;

std::shared_ptr<const ZoneFile> read_zone(const std::string& path, const struct stat& st) {
    if (st.st_size < 0 || st.st_size > ZONE_FILE_LIMIT) return nullptr;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size) + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    // A file that grew since it was looked at is read on the next look-up.
    if (got != static_cast<std::size_t>(st.st_size)) return nullptr;
    auto zone = std::make_shared<ZoneFile>();
    if (!parse_zone_file(bytes.data(), got, zone.get())) return nullptr;
    return zone;
}

// The zone file of a well-formed name, or null when there is no such file
// or it is not a well-formed compiled zone file (the database's tables sit
// beside them).
std::shared_ptr<const ZoneFile> zone_named(const char* name) {
    const std::string path = zone_directory() + "/" + name;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    std::vector<LoadedZone>& loaded = loaded_zones;
    for (std::size_t i = 0; i < loaded.size(); i++) {
        const LoadedZone& z = loaded[i];
        if (z.path == path && z.device == st.st_dev && z.inode == st.st_ino &&
            z.size == st.st_size && z.modified.tv_sec == st.st_mtim.tv_sec &&
            z.modified.tv_nsec == st.st_mtim.tv_nsec) {
            if (i > 0) std::rotate(loaded.begin(), loaded.begin() + i, loaded.begin() + i + 1);
            return loaded.front().zone;
        }
    }
    LoadedZone z;
    z.path = path;
    z.device = st.st_dev;
    z.inode = st.st_ino;
    z.size = st.st_size;
    z.modified = st.st_mtim;
    z.zone = read_zone(path, st);
    std::shared_ptr<const ZoneFile> zone = z.zone;
    std::erase_if(loaded, [&path](const LoadedZone& old) { return old.path == path; });
    if (loaded.size() >= LOADED_ZONES_KEPT) loaded.pop_back();
    loaded.insert(loaded.begin(), std::move(z));
    return zone;
}

// The time in force at an instant; `from` and `until` bound where it holds.
bool instant_at(const ZoneFile& zone, std::int64_t utc, Instant* out, std::int64_t* from = nullptr,
                std::int64_t* until = nullptr) {
    ZoneInstant at;
    if (!zone_instant(zone, utc, &at, from, until)) return false;
    out->offset = at.offset;
    out->daylight = at.daylight;
    out->abbreviation = at.abbreviation;
    return true;
}

// The standard offset behind a daylight-saving instant: that of the nearest
// standard time before it, or failing that after it, looking a week apart.
// A stretch of one time is crossed at once, landing on the first week's
// step outside it.
long standard_offset_near(const ZoneFile& zone, std::int64_t utc, const Instant& at) {
    for (int direction : {-1, 1}) {
        for (std::int64_t d = STANDARD_SEARCH_STEP; d <= STANDARD_SEARCH_SECONDS;) {
            Instant other;
            std::int64_t from = 0, until = 0;
            if (!instant_at(zone, utc + direction * d, &other, &from, &until)) break;
            if (!other.daylight) return other.offset;
            // The distance beyond which the steps leave [from, until).
            // (A stretch reaching past the search, or to the ends of time, ends it.)
            std::int64_t beyond = 0;
            if (direction < 0) {
                if (__builtin_sub_overflow(utc, from, &beyond) || beyond >= STANDARD_SEARCH_SECONDS)
                    break;
                beyond += 1;  // utc - d < from
            } else {
                if (__builtin_sub_overflow(until, utc, &beyond) || beyond > STANDARD_SEARCH_SECONDS)
                    break;
                // utc + d >= until
            }
            const std::int64_t next =
                (beyond + STANDARD_SEARCH_STEP - 1) / STANDARD_SEARCH_STEP * STANDARD_SEARCH_STEP;
            d = std::max(d + STANDARD_SEARCH_STEP, next);
        }
    }
    return at.offset;  // a zone that never leaves daylight time
}

// Splits the offset of an instant into the chart's zone and daylight.
bool offsets_of_instant(const ZoneFile& file, std::int64_t utc, double* zone, double* daylight,
                        std::string* abbreviation) {
    Instant at;
    if (!instant_at(file, utc, &at)) return false;
    const long standard = at.daylight ? standard_offset_near(file, utc, at) : at.offset;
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
    return zone_name_well_formed(name) && zone_named(name) != nullptr;
}

namespace {

int zone_offsets_looked_up(const char* name, int month, int day, int year, double hours,
                           ZoneOffsets* out, std::string* error) {
    const std::shared_ptr<const ZoneFile> zone =
        zone_name_well_formed(name) ? zone_named(name) : nullptr;
    if (!zone) {
        *error = string_printf("The time zone '%s' is not in the zone database.", name ? name : "");
        return 0;
    }
    if (!std::isfinite(hours)) {
        *error = "The chart's time is not a number.";
        return 0;
    }
    // Hours this far out are years beyond what the conversion holds (and
    // would overflow the seconds below).
    if (std::fabs(hours) > MAX_HOURS) {
        *error = string_printf("The date %d/%d/%d is outside what the system's zone database can convert.",
                               month, day, year);
        return 0;
    }
    // The local time counted like the clock's seconds, as if it were
    // universal time; our calendar decides the day (Julian before 1582).
    const std::int64_t local =
        (static_cast<std::int64_t>(julian_day_number(month, day, year)) - EPOCH_DAY_NUMBER) *
            DAY_SECONDS +
        static_cast<std::int64_t>(std::llround(hours * 3600.0));

    const ZoneFile& file = *zone;
    Instant before, after;
    if (!instant_at(file, local - DAY_SECONDS, &before) || !instant_at(file, local + DAY_SECONDS, &after)) {
        *error = string_printf("The date %d/%d/%d is outside what the system's zone database can convert.",
                               month, day, year);
        return 0;
    }
    // Each offset of the day around is a reading of the local time when the
    // instant it gives carries that same offset.
    auto reads = [&file, local](long offset) {
        Instant at;
        return instant_at(file, local - offset, &at) && at.offset == offset;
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
    if (!offsets_of_instant(file, taken_instant, &result.zone, &result.daylight, &result.abbreviation)) {
        *error = "The system's zone database could not convert the chart's moment.";
        return 0;
    }
    if (result.local_time != ZONE_TIME_CLEAR) {
        // The other side of the change, a day after (a gap) or at the second
        // occurrence (a fold).
        const std::int64_t other = result.local_time == ZONE_TIME_GAP ? local + DAY_SECONDS
                                                                      : local - after.offset;
        offsets_of_instant(file, other, &result.other_zone, &result.other_daylight, nullptr);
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
