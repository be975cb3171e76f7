// The calendars, the ephemeris, and the time span and biorhythm charts.
#pragma once

// The moment an ephemeris casts for a day: the main chart's time and place
// on that date (chart_current and the positions are left at it).
void cast_day(int month, int day, int year);

void print_month_calendar();
void print_year_calendar();
void print_ephemeris();
// The time span between two charts, or the biorhythm of one chart at the
// time of the other, chosen by the relation mode.
void print_time_span();
