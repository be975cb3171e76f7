// The compiled zone files of the time zone database (the TZif format,
// versions 1 to 4) read into memory, and the offset in force at an instant.
// The files are untrusted data: every count and offset is checked against
// the file's length, and a file that breaks the format is refused whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ZoneType {
    std::int32_t offset = 0;  // seconds east of Greenwich
    bool daylight = false;
    std::string abbreviation;
};

// One change of the rule for instants after the last transition: a day of
// the year and a local time of day.
struct ZoneRuleDay {
    char kind =
        'M';  // 'J': day 1-365 never counting 29 February; 'D': day 0-365; 'M': month.week.weekday
    int day = 0;               // the day of the year, or the weekday (0 = Sunday) for 'M'
    int month = 0;             // 1-12, for 'M'
    int week = 0;              // 1-5 (5: the last such weekday of the month), for 'M'
    std::int32_t time = 7200;  // seconds after local midnight; negative or past 24 hours allowed
};

// The rule string at the end of a version 2+ file ("EST5EDT,M3.2.0,M11.1.0").
struct ZoneRule {
    std::string standard_name, daylight_name;
    std::int32_t standard_offset = 0, daylight_offset = 0;  // seconds east
    bool has_daylight = false;
    ZoneRuleDay start, end;  // daylight time starts (in standard time) and ends (in daylight time)
};

struct ZoneFile {
    std::vector<std::int64_t> transitions;       // ascending instants, seconds since 1970 UTC
    std::vector<std::uint8_t> transition_types;  // the type each transition starts
    std::vector<ZoneType> types;                 // at least one
    bool has_rule = false;                       // a non-empty rule string
    ZoneRule rule;
};

// Reads a whole zone file.  Returns false for anything but a well-formed
// file (the leap-second records are checked and skipped).
bool parse_zone_file(const unsigned char* data, std::size_t size, ZoneFile* out);

// Reads a rule string; false unless all of it is well formed.
bool parse_zone_rule(std::string_view text, ZoneRule* out);

struct ZoneInstant {
    long offset = 0;  // seconds east of Greenwich
    bool daylight = false;
    std::string_view abbreviation;  // points into the ZoneFile
};

// The time in force at `utc` (seconds since 1970).  Before the first
// transition, the first standard-time type (the first type when every type
// is daylight time), as the C library's localtime has it; from the last
// transition on, the rule string when there is one.  `from` and `until`
// (either may be null) receive the instants between which the answer holds
// unchanged, [from, until).  Returns false when the local date's year is
// beyond what a struct tm holds, where localtime fails too.
bool zone_instant(const ZoneFile& zone, std::int64_t utc, ZoneInstant* out,
                  std::int64_t* from = nullptr, std::int64_t* until = nullptr);
