/*
 * Places object glyphs near their points and spreads crowded labels along a line.
 * draw_glyphs_below first fills two position lists, parallel to the points, by the modern search
 * or by a plain choice of above or below, then draws the glyphs and lastly the points over them.
 * Both ways look at glyphs placed earlier, so the order of the points affects the result.
 * spread_linear stands apart and works on bare coordinates.
 */
#include "graphics/chart_objects.h"

#include <algorithm>
#include <cstdlib>

#include "core/records.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/wheels.h"
#include "output/cairo_canvas.h"

namespace {

// The modern style's places of the glyphs: below each point where there is
// room, else the nearest place around it where the glyph's box touches no
// glyph or text drawn before, joined to its point by a thin line.
void place_modern_glyphs(const std::vector<PlacedPoint>& points, std::vector<int>& gx, std::vector<int>& gy) {
    const DrawingState& gs = drawing_state;
    const int side = 9 * gs.glyph_scale, h = 12 * gs.glyph_scale;
    const double per_pixel = modern_writer.unit;
    // Boxes already drawn (text and glyphs), in device units.
    std::vector<DrawnBox> taken = modern_drawn_boxes();
    // Scaled by the writer's unit, the boxes can be compared with glyph positions; with a unit of
    // 10, an edge at 3 becomes 30.
    for (DrawnBox& b : taken) b = {b.x1 * per_pixel, b.y1 * per_pixel, b.x2 * per_pixel, b.y2 * per_pixel, "", b.glyph};
    auto free_at = [&](int x, int y) {
        // The comparisons are strict, so boxes that merely share an edge do not collide.
        const double x1 = x - side / 2.0, x2 = x + side / 2.0, y1 = y - side / 2.0, y2 = y + side / 2.0;
        if (x1 < 0 || y1 < 0 || x2 > gs.width || y2 > gs.height) return false;
        for (const DrawnBox& b : taken)
            if (x1 < b.x2 && b.x1 < x2 && y1 < b.y2 && b.y1 < y2) return false;
        return true;
    };
    static const int DIRECTIONS[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (const PlacedPoint& p : points) {
        int x = p.x, y = p.y + h / 2;
        bool found = free_at(x, y);
        // Rings grow by half a glyph side: for a side of 9 the offsets run 4, 9, 13 up to 54. If
        // all twelve fail, the glyph stays below its point and may overlap.
        for (int ring = 1; ring <= 12 && !found; ring++)
            for (const auto& d : DIRECTIONS) {
                const int cx = p.x + d[0] * ring * side / 2, cy = p.y + h / 2 + d[1] * ring * side / 2;
                if (free_at(cx, cy)) {
                    x = cx, y = cy, found = true;
                    break;
                }
            }
        if (x != p.x || y != p.y + h / 2) {
            set_color(gs.color_gray);
            draw_line(p.x, p.y, x, y, 0);
        }
        gx.push_back(x);
        gy.push_back(y);
        // Recording the box makes later glyphs keep clear of this one.
        taken.push_back({x - side / 2.0, y - side / 2.0, x + side / 2.0, y + side / 2.0, "", true});
    }
}

}  // namespace

void draw_glyphs_below(const std::vector<PlacedPoint>& points, bool thick, bool last_first) {
    const DrawingState& gs = drawing_state;
    const int h = 12 * gs.glyph_scale;
    std::vector<int> gx, gy;
    if (gs.modern) place_modern_glyphs(points, gx, gy);
    for (const PlacedPoint& p : points) {
        if (gs.modern) break;
        int x = p.x, y = p.y + h / 2;
        int d1 = gs.width + gs.height, d2 = d1;
        for (std::size_t j = 0; j < gx.size(); j++) {
            d1 = std::min(d1, std::abs(y - gy[j]) + std::abs(x - gx[j]));
            d2 = std::min(d2, std::abs(y - h - gy[j]) + std::abs(x - gx[j]));
        }
        // With h = 12 and a point at y = 100, the glyph starts at 106. An earlier glyph there
        // gives d1 = 0 and d2 = 12, so this one moves to 94. On a tie it stays below.
        if ((d1 < h || d2 < h) && d1 < d2) y -= h;
        gx.push_back(x);
        gy.push_back(y);
    }
    const std::size_t n = points.size();
    // Reversal changes only the drawing order, as positions were settled first to last.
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
    // Passes stop once nothing moves; the cap ends the work when the labels cannot all be
    // satisfied.
    for (int pass = 0; pass < 2 * settings.day_divisions && moved; pass++) {
        moved = false;
        for (int i = 0; i < n; i++) {
            double above = 10000.0, below = -10000.0;
            for (int j = 0; j < n; j++) {
                if (j == i) continue;
                const double delta = x[j] - x[i];
                if (delta > 0.0 && delta < above) above = delta;
                // An equal position counts as a neighbour below at distance 0.
                if (delta <= 0.0 && delta > below) below = delta;
            }
            const double change = spread_step(below, above, gap);
            // A move that would reach `low` is dropped, not shortened. Accepted moves act at once
            // on the labels still to come in this pass.
            if (change != 0.0 && x[i] + change > low) {
                x[i] += change;
                moved = true;
            }
        }
    }
}
