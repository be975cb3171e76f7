#include "graphics/chart_objects.h"

#include <algorithm>
#include <cstdlib>

#include "core/records.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/wheels.h"

void draw_glyphs_below(const std::vector<PlacedPoint>& points, bool thick, bool last_first) {
    const DrawingState& gs = drawing_state;
    const int h = 12 * gs.glyph_scale;
    std::vector<int> gx, gy;
    for (const PlacedPoint& p : points) {
        int x = p.x, y = p.y + h / 2;
        int d1 = gs.width + gs.height, d2 = d1;
        for (std::size_t j = 0; j < gx.size(); j++) {
            d1 = std::min(d1, std::abs(y - gy[j]) + std::abs(x - gx[j]));
            d2 = std::min(d2, std::abs(y - h - gy[j]) + std::abs(x - gx[j]));
        }
        if ((d1 < h || d2 < h) && d1 < d2) y -= h;
        gx.push_back(x);
        gy.push_back(y);
    }
    const std::size_t n = points.size();
    auto at = [&](std::size_t k) { return last_first ? n - 1 - k : k; };
    for (std::size_t k = 0; k < n; k++) draw_object(points[at(k)].object, gx[at(k)], gy[at(k)]);
    for (std::size_t k = 0; k < n; k++) {
        const PlacedPoint& p = points[at(k)];
        set_color(gs.object_colours[p.object]);
        if (thick)
            draw_thick_point(p.x, p.y);
        else
            draw_point(p.x, p.y);
    }
}

void spread_linear(std::vector<double>& x, double gap, double low) {
    const int n = static_cast<int>(x.size());
    bool moved = true;
    for (int pass = 0; pass < 2 * settings.day_divisions && moved; pass++) {
        moved = false;
        for (int i = 0; i < n; i++) {
            double above = 10000.0, below = -10000.0;
            for (int j = 0; j < n; j++) {
                if (j == i) continue;
                const double delta = x[j] - x[i];
                if (delta > 0.0 && delta < above) above = delta;
                if (delta <= 0.0 && delta > below) below = delta;
            }
            const double change = spread_step(below, above, gap);
            if (change != 0.0 && x[i] + change > low) {
                x[i] += change;
                moved = true;
            }
        }
    }
}
