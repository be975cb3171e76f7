// Placing the chart's objects and their labels, shared by the graphic
// charts.
#pragma once

#include <vector>

// An object's point on the canvas.
struct PlacedPoint {
    int object;
    int x, y;
};

// Glyphs half a glyph height below their points, each moved above its point
// when that keeps it clearer of the glyphs placed before it; then the points
// in the objects' colours (thick when `thick`).  With `last_first` the
// glyphs and points are drawn from the last point to the first.
void draw_glyphs_below(const std::vector<PlacedPoint>& points, bool thick, bool last_first = false);

// Moves crowded label positions along a line apart, as the wheel spreads
// crowded glyphs around its circle: at least `gap` apart where there is
// room, never moved to or below `low`.
void spread_linear(std::vector<double>& x, double gap, double low);
