// Rules the graphic charts share for placing the chart's objects.
#pragma once

#include <vector>

// Whether an object is drawn in the current chart mode: not restricted, not
// the centre object (allowed in the space chart), and not among the points
// the mode leaves out.
bool object_visible(int object);

// A glyph goes half a glyph height below its point and is moved up by a
// glyph height when that keeps it further from the glyphs placed before.
struct GlyphSpot {
    int object;
    int x, y;         // the object's point
    int glyph_x, glyph_y;
};
void place_glyphs_below(std::vector<GlyphSpot>& spots);

// Moves crowded positions along a line apart, at least `gap` from each
// other; positions at or below `lower` take no part.
void spread_linear(std::vector<double>& positions, double gap, double lower);
