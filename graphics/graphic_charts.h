// The graphic charts: the dispatcher that draws the chart of the current
// chart mode, and the rules and records the charts share.
#pragma once

#include <array>
#include <string>

#include "core/records.h"

struct ChartPositions;

// Draws the chart of drawing_state.chart_mode on the prepared canvas, with
// the information line and the border.
void draw_graphic_chart();

// Whether object k is drawn in the current chart mode: listed in the given
// restriction array, not the centre object (allowed in the space chart
// only), and not among the points the mode leaves out.
bool object_visible(int object);
bool object_visible_with(int object, const std::array<int, OBJECT_COUNT>& restrictions);

// The aspect power totals of the last wheel drawing, read by the side bar,
// and the power at which a line of the modified wheel becomes solid.
struct WheelPowers {
    double conjunction = 0.0;
    double harmony = 0.0;
    double tension = 0.0;
    double total = 0.0;
    double balance = 0.0;
    double solid_power = 8.0;
};
extern WheelPowers wheel_powers;

// The side bar of the wheels and the sector chart: the chart data, cusps,
// positions, power totals and distribution counts in a strip 160 pixels
// wide at the right (the wheel reduced `width` by it; this restores it).
// The positions are those of the chart; the sector chart also passes its
// sector positions, listed beside them.
void draw_side_bar(const ChartPositions* sector_positions = nullptr);

// Where the next side bar text goes, and the left edge it returns to.
struct SideCursor {
    int x = 0, y = 0, left = 0;
};
extern SideCursor side_cursor;

// One piece of side bar text at the side cursor.  With no text the cursor
// is set to (x, y).  With `stay` the cursor moves on along the line,
// otherwise to the start of the next line.
void side_text(const char* text, int colour, bool stay, int x = 0, int y = 0);

// "Fri Nov 19, 1971 11:01am (ST -8:00 GMT)": the weekday, date, time,
// daylight letter and zone of a chart.
std::string moment_text(const ChartInfo& chart);

// The special-character setting while chart texts are formatted: the
// degree sign of the stroke font, or none when real fonts write the text.
int graphic_special_chars();

void reset_graphic_charts();
