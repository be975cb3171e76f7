/*
 * Turns the bytes of a compiled zone file into a ZoneFile and tells which offset is in force at an
 * instant. parse_zone_file checks each header, measures its data block before read_block walks it,
 * and hands the closing rule string to parse_zone_rule; both build a local result and move it out
 * only when everything parsed. The small string parsers share one string_view and eat it from the
 * front, so their order follows the text. zone_instant searches the transitions, or works out the
 * rule's changes after the last one, and relies on the order and index checks made while reading.
 */
#include "astro/zone_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr std::int64_t DAY_SECONDS = 86400;
// Four bytes of magic, one of version, fifteen passed over and six counts of four bytes: 4 + 1 +
// 15 + 24.
constexpr std::size_t HEADER_SIZE = 44;

// Put together by shifts, so neither the machine's byte order nor the alignment of p matters: 00
// 00 0E 10 gives 3600.
std::uint32_t big_endian_32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

std::int64_t big_endian_64(const unsigned char* p) {
    // Joined unsigned, where the shift cannot overflow; the cast then gives instants before 1970
    // their sign.
    const std::uint64_t v = (std::uint64_t{big_endian_32(p)} << 32) | big_endian_32(p + 4);
    return static_cast<std::int64_t>(v);
}

struct Header {
    char version = 0;
    // Stored as 32 bits but held in 64, so that block_size multiplies and adds them without
    // wrapping.
    std::uint64_t isut = 0, isstd = 0, leaps = 0, times = 0, types = 0, chars = 0;
};

bool read_header(const unsigned char* data, std::size_t size, std::size_t at, Header* h) {
    // Written as a subtraction so that a large `at` cannot wrap the sum; the first test keeps the
    // subtraction itself from going below zero.
    if (size < HEADER_SIZE || at > size - HEADER_SIZE) return false;
    const unsigned char* p = data + at;
    if (std::memcmp(p, "TZif", 4) != 0) return false;
    h->version = static_cast<char>(p[4]);
    h->isut = big_endian_32(p + 20);
    h->isstd = big_endian_32(p + 24);
    h->leaps = big_endian_32(p + 28);
    h->times = big_endian_32(p + 32);
    h->types = big_endian_32(p + 36);
    h->chars = big_endian_32(p + 40);
    return true;
}

// The bytes of a data block; counts are below 2^32, so nothing overflows.
std::uint64_t block_size(const Header& h, int time_size) {
    // A transition takes its instant and a one-byte type index, a type six bytes (offset, daylight
    // flag, name index), a leap record its instant and four bytes. With 4-byte instants, 2
    // transitions, 2 types and 8 name bytes make 10 + 12 + 8 = 30.
    return h.times * (time_size + 1) + h.types * 6 + h.chars + h.leaps * (time_size + 4) + h.isstd +
           h.isut;
}

// Reads the data block at `at`, which the caller has checked lies in the file.
bool read_block(const unsigned char* p, const Header& h, int time_size, ZoneFile* out) {
    // A type index is one byte, so it reaches 256 types at most. At least one type is needed
    // because zone_instant falls back on the first.
    if (h.types == 0 || h.types > 256 || h.chars == 0) return false;
    // These flag lists are either absent or hold one entry for each type.
    if ((h.isstd != 0 && h.isstd != h.types) || (h.isut != 0 && h.isut != h.types)) return false;
    out->transitions.resize(h.times);
    for (std::uint64_t i = 0; i < h.times; i++, p += time_size) {
        // The 32-bit value goes through a signed type first, so FFFFFFFF becomes -1 and not
        // 4294967295.
        out->transitions[i] =
            time_size == 8 ? big_endian_64(p) : static_cast<std::int32_t>(big_endian_32(p));
        // Strictly ascending, since zone_instant finds its stretch by binary search; a duplicate
        // instant is refused too.
        if (i > 0 && out->transitions[i] <= out->transitions[i - 1]) return false;
    }
    out->transition_types.assign(p, p + h.times);
    p += h.times;
    for (std::uint8_t type : out->transition_types)
        if (type >= h.types) return false;
    // The names lie behind the type records, which point into them, so their place is worked out
    // before the records are read.
    const unsigned char* chars = p + h.types * 6;
    out->types.resize(h.types);
    for (std::uint64_t i = 0; i < h.types; i++, p += 6) {
        ZoneType& t = out->types[i];
        t.offset = static_cast<std::int32_t>(big_endian_32(p));
        // INT32_MIN is refused as the one offset whose negation does not fit in 32 bits.
        if (p[4] > 1 || p[5] >= h.chars || t.offset == INT32_MIN) return false;
        t.daylight = p[4] == 1;
        const char* name = reinterpret_cast<const char*>(chars) + p[5];
        // The length is bounded by what remains of the name table, so a name with no closing zero
        // ends with the table.
        t.abbreviation.assign(name, strnlen(name, h.chars - p[5]));
    }
    p = chars + h.chars;
    // Leap-second records: civil time ignores them, but their instants
    // must ascend.
    for (std::uint64_t i = 0; i < h.leaps; i++) {
        const unsigned char* record = p + i * (time_size + 4);
        const std::int64_t when = time_size == 8 ? big_endian_64(record)
                                                 : static_cast<std::int32_t>(big_endian_32(record));
        if (i > 0) {
            const unsigned char* previous = record - (time_size + 4);
            const std::int64_t before = time_size == 8
                                            ? big_endian_64(previous)
                                            : static_cast<std::int32_t>(big_endian_32(previous));
            if (when <= before) return false;
        }
    }
    p += h.leaps * (time_size + 4);
    // The flags are checked to be 0 or 1 but not kept; the offsets do not depend on them.
    for (std::uint64_t i = 0; i < h.isstd + h.isut; i++)
        if (p[i] > 1) return false;
    return true;
}

bool is_alpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A name of at least three letters, or of at least three letters, digits
// and signs between '<' and '>'.
bool parse_name(std::string_view& s, std::string* name) {
    // In the quoted form n starts past the '<', so n - 1 is the name's length: "<+03>-3" gives
    // "+03" and leaves "-3".
    std::size_t n = 0;
    if (!s.empty() && s[0] == '<') {
        n = 1;
        while (n < s.size() && (is_alpha(s[n]) || is_digit(s[n]) || s[n] == '+' || s[n] == '-'))
            n++;
        if (n >= s.size() || s[n] != '>' || n - 1 < 3) return false;
        *name = std::string(s.substr(1, n - 1));
        s.remove_prefix(n + 1);
        return true;
    }
    while (n < s.size() && is_alpha(s[n])) n++;
    if (n < 3) return false;
    *name = std::string(s.substr(0, n));
    s.remove_prefix(n);
    return true;
}

bool parse_number(std::string_view& s, int max_digits, int* value) {
    int n = 0, v = 0;
    while (n < static_cast<int>(s.size()) && is_digit(s[n])) {
        // One digit too many fails the parse instead of being left for the next step. The callers
        // allow at most three digits, so v cannot overflow.
        if (++n > max_digits) return false;
        v = v * 10 + (s[n - 1] - '0');
    }
    if (n == 0) return false;
    s.remove_prefix(n);
    *value = v;
    return true;
}

// [+-]hh[:mm[:ss]] in seconds, the hours at most `max_hours`.
bool parse_clock(std::string_view& s, int max_hours, std::int32_t* seconds) {
    int sign = 1;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        sign = s[0] == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    // The sign covers the whole clock, not the hours alone: "-5:30" gives -(18000 + 1800) =
    // -19800.
    int h = 0, m = 0, sec = 0;
    if (!parse_number(s, 3, &h) || h > max_hours) return false;
    if (!s.empty() && s[0] == ':') {
        s.remove_prefix(1);
        if (!parse_number(s, 2, &m) || m > 59) return false;
        if (!s.empty() && s[0] == ':') {
            s.remove_prefix(1);
            if (!parse_number(s, 2, &sec) || sec > 59) return false;
        }
    }
    *seconds = sign * (h * 3600 + m * 60 + sec);
    return true;
}

// Three forms: "M3.2.0" is month, week and weekday (0 is Sunday, week 5 the last in the month);
// "J60" counts from 1 and leaves 29 February out; a bare number counts from 0 with that day
// included.
bool parse_rule_day(std::string_view& s, ZoneRuleDay* day) {
    if (s.empty()) return false;
    if (s[0] == 'M') {
        s.remove_prefix(1);
        day->kind = 'M';
        if (!parse_number(s, 2, &day->month) || day->month < 1 || day->month > 12) return false;
        if (s.empty() || s[0] != '.') return false;
        s.remove_prefix(1);
        if (!parse_number(s, 1, &day->week) || day->week < 1 || day->week > 5) return false;
        if (s.empty() || s[0] != '.') return false;
        s.remove_prefix(1);
        if (!parse_number(s, 1, &day->day) || day->day > 6) return false;
    } else if (s[0] == 'J') {
        s.remove_prefix(1);
        day->kind = 'J';
        if (!parse_number(s, 3, &day->day) || day->day < 1 || day->day > 365) return false;
    } else {
        day->kind = 'D';
        if (!parse_number(s, 3, &day->day) || day->day > 365) return false;
    }
    // Two in the morning, unless a time follows after '/'.
    day->time = 7200;
    if (!s.empty() && s[0] == '/') {
        s.remove_prefix(1);
        // Times from -167 to 167 hours, as version 3 files allow.
        if (!parse_clock(s, 167, &day->time)) return false;
    }
    return true;
}

// Days since 1970-01-01 of a date of the Gregorian calendar.
std::int64_t days_from_civil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down, which
    // keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The Gregorian year of a day counted from 1970-01-01.
std::int64_t civil_year(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out of the day count, so that dividing by 365 gives the year within the
    // 400-year era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    // Months 10 and 11 counted from March are January and February, which fall in the next
    // calendar year.
    return yoe + era * 400 + (mp >= 10 ? 1 : 0);
}

bool leap_year(std::int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// The Gregorian year of the instant `utc` seen at `offset` seconds east, or
// false when a struct tm could not hold it (its year counts from 1900 in an int).
bool year_of(std::int64_t utc, long offset, std::int64_t* year) {
    // Days and seconds are split before the offset is added, so an instant near the 64-bit limits
    // does not overflow. The remainder of a negative instant is negative and takes one day back:
    // utc -1 at offset 0 is day -1, in 1969.
    std::int64_t days = utc / DAY_SECONDS;
    std::int64_t rest = utc % DAY_SECONDS + offset;
    days += rest / DAY_SECONDS;
    rest %= DAY_SECONDS;
    if (rest < 0) days--;
    // Days this far out are years far beyond an int.
    if (days > (std::int64_t{1} << 40) || days < -(std::int64_t{1} << 40)) return false;
    *year = civil_year(days);
    return *year - 1900 >= INT_MIN && *year - 1900 <= INT_MAX;
}

// The instant, in universal time, at which a change of the rule falls in
// `year`, its time of day read at `offset`.
std::int64_t change_in_year(const ZoneRuleDay& r, std::int64_t year, std::int32_t offset) {
    std::int64_t day = days_from_civil(year, 1, 1);
    if (r.kind == 'J') {
        // Day 60 is 1 March in every year, so from there on a leap year needs one more day.
        day += r.day - 1 + (r.day >= 60 && leap_year(year) ? 1 : 0);
    } else if (r.kind == 'D') {
        day += r.day;
    } else {
        static const int MONTH_DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const std::int64_t first = days_from_civil(year, r.month, 1);
        const int length = MONTH_DAYS[r.month - 1] + (r.month == 2 && leap_year(year) ? 1 : 0);
        const int weekday =
            static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
        // Days from the 1st to the first wanted weekday. For "M3.2.0" in 2024, 1 March is a Friday
        // (5), so d is 2, the 3rd; one more week gives the 10th.
        int d = (r.day - weekday + 7) % 7;
        // Stops before leaving the month, which makes week 5 the last such weekday even when there
        // are only four.
        for (int week = 1; week < r.week && d + 7 < length; week++) d += 7;
        day = first + d;
    }
    // Local time less the offset east is universal time: 02:00 at -18000 is 07:00. r.time may be
    // negative or exceed a day, and then the change falls on another date.
    return day * DAY_SECONDS - offset + r.time;
}

}  // namespace

bool parse_zone_rule(std::string_view s, ZoneRule* out) {
    ZoneRule r;
    if (!parse_name(s, &r.standard_name)) return false;
    std::int32_t west = 0;
    if (!parse_clock(s, 24, &west)) return false;
    // The rule string counts offsets west of Greenwich as positive, the ZoneRule east: "EST5"
    // gives -18000.
    r.standard_offset = -west;
    r.daylight_offset = r.standard_offset;
    r.daylight_name = r.standard_name;
    if (!s.empty()) {
        if (!parse_name(s, &r.daylight_name)) return false;
        r.has_daylight = true;
        // One hour ahead of standard time unless the string gives daylight time its own offset.
        r.daylight_offset = r.standard_offset + 3600;
        if (!s.empty() && (s[0] == '+' || s[0] == '-' || is_digit(s[0]))) {
            if (!parse_clock(s, 24, &west)) return false;
            r.daylight_offset = -west;
        }
        // The changes must be given: the files never lean on a default rule.
        if (s.empty() || s[0] != ',') return false;
        s.remove_prefix(1);
        if (!parse_rule_day(s, &r.start)) return false;
        if (s.empty() || s[0] != ',') return false;
        s.remove_prefix(1);
        if (!parse_rule_day(s, &r.end)) return false;
    }
    // Text left over makes the whole rule invalid.
    if (!s.empty()) return false;
    *out = std::move(r);
    return true;
}

bool parse_zone_file(const unsigned char* data, std::size_t size, ZoneFile* out) {
    Header h;
    if (!read_header(data, size, 0, &h)) return false;
    const std::uint64_t first_block = block_size(h, 4);
    // Must come before read_block, which does not check the file's end itself.
    if (first_block > size - HEADER_SIZE) return false;
    ZoneFile zone;
    if (h.version == 0) {
        // Version 1: 32-bit instants and no rule string.
        if (!read_block(data + HEADER_SIZE, h, 4, &zone)) return false;
        if (HEADER_SIZE + first_block != size) return false;
        *out = std::move(zone);
        return true;
    }
    // Version 2 and later: the 32-bit block is there for old readers; the
    // second header and its 64-bit block follow, then the rule string
    // between two newlines.
    const std::size_t second = HEADER_SIZE + first_block;
    Header h2;
    // The first block's contents are not looked at; its size alone leads to this header, which
    // must carry the same version.
    if (!read_header(data, size, second, &h2) || h2.version != h.version) return false;
    const std::size_t data_start = second + HEADER_SIZE;
    const std::uint64_t second_block = block_size(h2, 8);
    if (second_block > size - data_start) return false;
    if (!read_block(data + data_start, h2, 8, &zone)) return false;
    const std::size_t footer = data_start + second_block;
    // Two bytes are the least, for the two newlines of an empty rule; with fewer, the length below
    // would wrap.
    if (size - footer < 2 || data[footer] != '\n' || data[size - 1] != '\n') return false;
    const std::string_view text(reinterpret_cast<const char*>(data) + footer + 1,
                                size - footer - 2);
    if (text.find('\n') != std::string_view::npos) return false;
    if (!text.empty()) {
        if (!parse_zone_rule(text, &zone.rule)) return false;
        zone.has_rule = true;
    }
    *out = std::move(zone);
    return true;
}

bool zone_instant(const ZoneFile& zone, std::int64_t utc, ZoneInstant* out, std::int64_t* from,
                  std::int64_t* until) {
    const std::vector<std::int64_t>& t = zone.transitions;
    // The stretch [lo, hi) starts as all of time and each branch narrows it around utc.
    std::int64_t lo = INT64_MIN, hi = INT64_MAX;
    const ZoneType* type = nullptr;
    if (t.empty() || utc < t.front()) {
        // The first standard time, as localtime takes it.
        for (const ZoneType& candidate : zone.types)
            if (!candidate.daylight) {
                type = &candidate;
                break;
            }
        // Reached only when every type is daylight time.
        if (!type) type = &zone.types.front();
        if (!t.empty()) hi = t.front();
    } else if (utc >= t.back()) {
        lo = t.back();
        // Stands when there is no rule; otherwise the rule's answer replaces it while the year
        // fits.
        type = &zone.types[zone.transition_types.back()];
        std::int64_t year = 0;
        if (zone.has_rule && year_of(utc, 0, &year)) {
            // The rule of the universal-time year: daylight time between the
            // start and the end, which in the southern hemisphere spans the
            // turn of the year.
            const ZoneRule& r = zone.rule;
            bool daylight = false;
            std::int64_t start = 0, end = 0;
            if (r.has_daylight) {
                // Each change is read at the offset the clocks show just before it: standard time
                // for the start, daylight time for the end.
                start = change_in_year(r.start, year, r.standard_offset);
                end = change_in_year(r.end, year, r.daylight_offset);
                daylight = start > end ? (utc < end || utc >= start) : (utc >= start && utc < end);
            }
            out->offset = daylight ? r.daylight_offset : r.standard_offset;
            out->daylight = daylight;
            out->abbreviation = daylight ? r.daylight_name : r.standard_name;
            // The answer holds within the year between the changes.
            const std::int64_t points[] = {days_from_civil(year, 1, 1) * DAY_SECONDS,
                                           days_from_civil(year + 1, 1, 1) * DAY_SECONDS, start,
                                           end};
            // Without daylight time, start and end are still 0 and must not count as bounds. The
            // turns of the year do count, so a stretch running over New Year is reported in two
            // parts.
            for (int i = 0; i < (r.has_daylight ? 4 : 2); i++) {
                if (points[i] <= utc) lo = std::max(lo, points[i]);
                if (points[i] > utc) hi = std::min(hi, points[i]);
            }
            // Keeps the copy from a type below from overwriting the rule's answer.
            type = nullptr;
        } else if (zone.has_rule) {
            // Years beyond an int: the last type, as localtime takes it,
            // from the first such year on (or up to the last before them).
            const std::int64_t above =
                days_from_civil(std::int64_t{INT_MAX} + 1901, 1, 1) * DAY_SECONDS;
            // The earliest year that fits is INT_MIN + 1900, so its first second ends the stretch.
            // Both sums are made in 64 bits because INT_MAX + 1901 exceeds an int.
            const std::int64_t below =
                days_from_civil(std::int64_t{INT_MIN} + 1900, 1, 1) * DAY_SECONDS;
            if (utc >= above)
                lo = std::max(lo, above);
            else
                hi = std::min(hi, below);
        }
    } else {
        // The first transition after utc, so an instant exactly on a transition already has the
        // new time. The branches above took both ends, so i - 1 and i are valid indexes.
        const std::size_t i =
            static_cast<std::size_t>(std::upper_bound(t.begin(), t.end(), utc) - t.begin());
        lo = t[i - 1];
        hi = t[i];
        type = &zone.types[zone.transition_types[i - 1]];
    }
    if (type) {
        out->offset = type->offset;
        out->daylight = type->daylight;
        out->abbreviation = type->abbreviation;
    }
    if (from) *from = lo;
    if (until) *until = hi;
    std::int64_t year = 0;
    // Tested with the offset found, since the local year can differ from the universal one. The
    // outputs are already written even when this returns false.
    return year_of(utc, out->offset, &year);
}
