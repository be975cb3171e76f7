// The eclipse search (_Ee): the solar and lunar eclipses of the chart's
// year or years, with how each is seen from the chart's place; and the
// eclipse lines the daily search adds to its month and year listings.
#pragma once

#include <vector>

#include "astro/eclipses.h"
#include "core/records.h"

// The eclipses of the local days from day number first_day to last_day
// (whole Julian day numbers, the chart's zone and daylight), seen from the
// chart's place.
std::vector<Eclipse> chart_eclipses(const ChartInfo& chart, long first_day, long last_day);

// Local minutes after 0:00 of the greatest eclipse on the chart's clock,
// and its day number there.
double eclipse_local_minutes(const ChartInfo& chart, double jd_ut, long* day_number);

// "(Mon)  4/ 8/2024  1:17pm Total solar eclipse, magnitude 1.058, saros
// 139/30; here 0.452 at 12:13pm": one line, times on the chart's clock.
void print_eclipse_line(const ChartInfo& chart, const Eclipse& e);

// Prints the eclipses of settings.eclipse_years years from chart_main's
// year, or "No eclipses found.".
void search_eclipses();
