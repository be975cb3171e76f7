// Helpers of the search tests: a chart at a given moment and place, the
// objects left listed, and the moments printed at the start of event lines.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "astro/calendar.h"
#include "core/records.h"

// chart_main and chart_current at the moment and place (packed values).
inline void set_search_chart(int month, int day, int year, double time, double zone,
                             double longitude, double latitude) {
    ChartInfo c;
    c.month = month;
    c.day = day;
    c.year = year;
    c.time = time;
    c.zone = zone;
    c.longitude = longitude;
    c.latitude = latitude;
    chart_main = chart_current = c;
}

// Restricts every object of `restrictions` but the ones given.
inline void list_only(std::array<int, OBJECT_COUNT>& restrictions, std::vector<int> objects) {
    restrictions.fill(1);
    for (int k : objects) restrictions[k] = 0;
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Minutes since the epoch of Julian day numbers of a printed "M/D/YYYY
// H:MMam" moment, found after an optional "(Day) "; -1 when there is none.
inline long printed_minutes(const std::string& line) {
    const char* s = line.c_str();
    if (s[0] == '(') s += 6;
    int month, day, year, hour, minute;
    char half;
    if (sscanf(s, "%d/%d/%d %d:%d%c", &month, &day, &year, &hour, &minute, &half) != 6)
        return -1;
    if (hour == 12) hour = 0;
    if (half == 'p') hour += 12;
    return julian_day_number(month, day, year) * 1440L + hour * 60 + minute;
}

// Seconds since the same epoch of "YYYY-MM-DD HH:MM:SS.ss", moved by the
// zone (hours west) into local time.
inline double reference_seconds(const char* utc, double zone_hours) {
    int year, month, day, hour, minute;
    double second;
    sscanf(utc, "%d-%d-%d %d:%d:%lf", &year, &month, &day, &hour, &minute, &second);
    return julian_day_number(month, day, year) * 86400.0 + hour * 3600.0 + minute * 60.0 + second -
           zone_hours * 3600.0;
}
