#include "graphics/chart_objects.h"

#include <cstdlib>

#include "core/records.h"
#include "graphics/drawing_state.h"

bool object_visible(int object) {
    if (object < 0 || object > OBJECT_LAST || restrict[object]) return false;
    const int mode = drawing_state.chart_mode;
    if (object == settings.center_object && mode != 5) return false;
    switch (mode) {
        case 4: case 9: case 11: case 12: case 13: return object < 16 || object > 32;
        case 6: case 10: return object < 18 || object > 32;
        case 5: return (object < 16 || object > 32) && (object != 2 || settings.use_ephemeris);
        default: return true;
    }
}

void place_glyphs_below(std::vector<GlyphSpot>& spots) {
    const DrawingState& gs = drawing_state;
    const int h = 12 * gs.glyph_scale;
    for (std::size_t i = 0; i < spots.size(); i++) {
        GlyphSpot& s = spots[i];
        s.glyph_x = s.x;
        s.glyph_y = s.y + h / 2;
        int d1 = gs.width + gs.height, d2 = d1;
        for (std::size_t j = 0; j < i; j++) {
            const GlyphSpot& t = spots[j];
            int dx = std::abs(s.glyph_x - t.glyph_x);
            int below = std::abs(s.glyph_y - t.glyph_y) + dx;
            int above = std::abs(s.glyph_y - h - t.glyph_y) + dx;
            if (below < d1) d1 = below;
            if (above < d2) d2 = above;
        }
        if ((d1 < h || d2 < h) && d1 < d2) s.glyph_y -= h;
    }
}

void spread_linear(std::vector<double>& positions, double gap, double lower) {
    const int passes = 2 * settings.day_divisions;
    bool moved = true;
    for (int pass = 0; pass < passes && moved; pass++) {
        moved = false;
        for (std::size_t i = 0; i < positions.size(); i++) {
            if (positions[i] <= lower) continue;
            double above = 10000.0, below = -10000.0;
            for (std::size_t j = 0; j < positions.size(); j++) {
                if (j == i || positions[j] <= lower) continue;
                double d = positions[j] - positions[i];
                if (d > 0.0 && d < above) above = d;
                if (d <= 0.0 && d > below) below = d;
            }
            double change = 0.0;
            if (below + gap > 0.0 && above > gap)
                change = 0.49 * below + 0.51 * gap;
            else if (above < gap && below + gap < 0.0)
                change = 0.49 * above - 0.51 * gap;
            else if (below + gap > 0.0 && above < gap)
                change = (above + below) * 0.5;
            if (change != 0.0) {
                positions[i] += change;
                moved = true;
            }
        }
    }
}
