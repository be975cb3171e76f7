// Relationship charts: the two charts of a synastry, composite, time and
// space midpoint, comparison, transit or progressed comparison, or of a
// span between two dates, cast together.
#pragma once

#include "astro/positions.h"
#include "core/records.h"

// Casts the charts of settings.relationship: the first from chart_current,
// the second from chart_slot2.  Fills chart1_positions and chart2_positions
// (astro/positions.h)
// and leaves in chart_positions the chart the displays show.  chart_current
// and chart_main hold the first chart afterwards, except that for the time
// and space midpoint chart_main holds the midpoint chart.  Returns 1, or 0
// after it has shown an error (the aspect grid could not be allocated, or
// the kind of chart needs a moment that a chart of stored positions does
// not have); chart_positions then holds no finished chart, and nothing is
// printed or saved.
int cast_relationship();

// Weight of the second chart in a composite or midpoint chart:
// ratio1 / (ratio1 + ratio2), and one half when both ratios are 0.
double relationship_weight();

// The composite of two position sets: every longitude and cusp u of the way
// from the first chart's to the second's along the shorter arc, latitudes
// and speeds interpolated; cusps that land in the wrong half of the wheel
// are turned by half a turn.
void composite_positions(const ChartPositions& first, const ChartPositions& second, double u,
                         ChartPositions* out);

// The chart of the moment u of the way from UT Julian day jd1 to jd2, at
// the place u of the way from the first chart's to the second's (longitude
// along the shorter arc), with zone and daylight offset interpolated.  The
// date and clock time are derived from the midpoint moment; names and
// places are the first chart's.
ChartInfo midpoint_chart(const ChartInfo& first, double jd1, const ChartInfo& second, double jd2,
                         double u);

// A chart file read for slot 1 or 2 that holds stored positions (a
// positions file, which has no moment) writes them into chart_positions;
// the file reader keeps a copy here, so that both charts of a relationship
// keep their own positions.
void keep_stored_positions(int slot);

void reset_relationship();
