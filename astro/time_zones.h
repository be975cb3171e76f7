// Time zones by their names in the system's zone database (such as
// "Europe/Rome"): the standard offset and the daylight offset in force at a
// local date and time, history included.  The compiled zone files are read
// by astro/zone_file.h, under $TZDIR or /usr/share/zoneinfo; each thread keeps
// the files it has read (thread_local), so look-ups from several threads at
// once share no state.
#pragma once

#include <string>

enum ZoneLocalTime {
    ZONE_TIME_CLEAR = 0,  // the local time occurs once
    ZONE_TIME_GAP = 1,    // skipped when the clocks were put forward
    ZONE_TIME_FOLD = 2,   // occurs twice, the clocks having been put back
};

struct ZoneOffsets {
    // Decimal hours, in the chart's sense: the zone counts hours west of
    // Greenwich, and universal time = local time + zone - daylight.
    double zone = 0.0;
    double daylight = 0.0;
    std::string abbreviation;  // the database's name of the time, e.g. "EST"
    int local_time = ZONE_TIME_CLEAR;
    // For a gap or a fold: the offsets of the other side of the change.
    double other_zone = 0.0;
    double other_daylight = 0.0;
};

// Whether `name` has the form of a zone name (letters, digits and "/_-+",
// no empty or dot-led parts) and names a well-formed compiled zone file of
// the database (a damaged or truncated file counts as unknown).
bool zone_name_known(const char* name);

// The offsets of zone `name` at the local date (astronomical year, Julian
// calendar before 15 October 1582) and local time in decimal hours.  A time
// in a spring gap is taken at the offsets before the change (as if the
// clocks had not yet been put forward); a time in an autumn fold is taken as
// the first of its two occurrences.  Dates before a zone's first change get
// its earliest time, the local mean time in the database.  Returns 1, or 0
// with the reason in `error` (an unknown zone, or a moment beyond the years a
// struct tm holds).  Safe from several threads at once; the environment (TZ)
// is neither read nor changed.
int zone_offsets_at(const char* name, int month, int day, int year, double hours,
                    ZoneOffsets* out, std::string* error);

// The warning for a gap or a fold: which local time, and which offset was
// taken.  Empty for a clear local time.
std::string zone_local_time_notice(const char* name, int month, int day, int year,
                                   double hours, const ZoneOffsets& offsets);
