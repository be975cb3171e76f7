/*
 * Turns the charts' drawing calls into output for the bitmap canvas, a vector writer or the
 * platform's screen, chosen by the target in the shared drawing state. Callers set the colour
 * first, and the bitmap and screen shapes then use that current colour. Boxes, wrapped and clipped
 * lines, and ellipses off the vector target are largely built from fill_box and draw_line. The
 * bitmap may hold only a band of its rows in memory, so its routines take whole-canvas coordinates
 * and subtract the band's origin just before writing.
 */
#include "graphics/draw.h"

#include <cmath>
#include <cstdlib>

#include "core/platform.h"
#include "core/graphics_settings.h"
#include "graphics/drawing_state.h"
#include "output/canvas.h"

namespace {

DrawingState& gs = drawing_state;

// One pixel of the bitmap canvas: clamped into the canvas, then dropped
// unless its row is held in memory.
void bitmap_point(int x, int y) {
    // A point off the canvas lands on the nearest edge pixel, whereas a row outside the band is
    // dropped. With origin 100 and 50 rows held, y = 120 becomes row 20 and y = 170 becomes 70,
    // which is not written.
    if (x < 0) x = 0;
    if (x >= canvas.width) x = canvas.width - 1;
    if (y < 0) y = 0;
    if (y >= canvas.height) y = canvas.height - 1;
    y -= canvas.origin_y;
    if (y < 0 || y >= canvas_rows_held(canvas)) return;
    set_canvas_pixel(canvas, x, y, gs.current_color);
}

void screen_point(int x, int y) { platform.draw_pixel(x, y, gs.current_color); }

// bitmap_point for the many pixels of a line: the canvas and the colour
// copied once, so that the writes to the pixels (which may alias anything)
// do not make every pixel load them again.  `inside` is for a line whose
// ends (and so every pixel) lie in the rows held, which needs no clamping.
template <bool inside>
struct BitmapPlot {
    // These are snapshots, so a plot object must be made anew for each line, after the colour and
    // the band are set.
    unsigned char* pixels = canvas.pixels;
    int width = canvas.width, height = canvas.height, origin = canvas.origin_y;
    int rows = canvas_rows_held(canvas), row_bytes = canvas.row_bytes;
    int colour = gs.current_color & 15;
    void operator()(int x, int y) const {
        if constexpr (!inside) {
            if (x < 0) x = 0;
            if (x >= width) x = width - 1;
            if (y < 0) y = 0;
            if (y >= height) y = height - 1;
        }
        y -= origin;
        if constexpr (!inside)
            if (y < 0 || y >= rows) return;
        // Each byte holds two pixels, the even x in the high four bits and the odd x in the low
        // four. x = 5 goes to the low half of byte 2, and the masks keep its neighbour's colour.
        unsigned char& b = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(row_bytes) + (x >> 1)];
        if (x & 1)
            b = static_cast<unsigned char>((b & 0xF0) | colour);
        else
            b = static_cast<unsigned char>((b & 0x0F) | colour << 4);
    }
};

// Whether the pixel lies in the canvas and in its rows held.
bool held_pixel(int x, int y) {
    // Testing both ends is enough to choose the unclamped plot: the held pixels form a rectangle,
    // and the walk never leaves the box spanned by its ends.
    return x >= 0 && x < canvas.width && y >= canvas.origin_y && y < canvas.height &&
           y - canvas.origin_y < canvas_rows_held(canvas);
}

// The pixel walk of a line: n + 1 positions along the longer axis, the
// error starting at n / 2 (one less for an even n walking backwards, so a
// line and its reverse light the same pixels).
template <typename Plot>
void walk_line(int x1, int y1, int x2, int y2, int skip, const Plot& plot) {
    int dx = x2 - x1, dy = y2 - y1;
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    int ax = std::abs(dx), ay = std::abs(dy);
    bool x_major = ax >= ay;
    int n = x_major ? ax : ay, m = x_major ? ay : ax;
    // From (0,0) to (4,2) the error starts at 2 and lights (0,0), (1,1), (2,1), (3,2), (4,2).
    // Walking back it starts at 1 and lights the same five. Equal ends give n = 0 and one pixel.
    int error = n / 2;
    if (n % 2 == 0 && (x_major ? sx : sy) < 0) error--;
    int x = x1, y = y1, counter = 0;
    if (skip == 0) {
        // Every pixel: the same walk with the choices made once.
        int& major = x_major ? x : y;
        int& minor = x_major ? y : x;
        const int step_major = x_major ? sx : sy, step_minor = x_major ? sy : sx;
        for (int i = 0; i <= n; i++) {
            plot(x, y);
            major += step_major;
            error += m;
            if (error - n >= 0) {
                error -= n;
                minor += step_minor;
            }
        }
        return;
    }
    for (int i = 0; i <= n; i++) {
        // One pixel is lit and the next `skip` are passed over, so a skip of 2 lights every third
        // pixel, starting with the first.
        if (counter == 0) plot(x, y);
        if (counter >= skip)
            counter = 0;
        else
            counter++;
        if (x_major)
            x += sx;
        else
            y += sy;
        error += m;
        if (error - n >= 0) {
            error -= n;
            if (x_major)
                y += sy;
            else
                x += sx;
        }
    }
}

}  // namespace

void set_color(int colour) {
    if (gs.target == TARGET_VECTOR) gs.vector->set_color(colour);
    gs.current_color = colour;
}

void draw_point(int x, int y) {
    switch (gs.target) {
        case TARGET_BITMAP: bitmap_point(x, y); break;
        case TARGET_VECTOR:
            gs.vector->set_color(gs.current_color);
            gs.vector->point(x, y);
            break;
        default: screen_point(x, y);
    }
}

// Off the vector target the point is a plus sign of five pixels.
void draw_thick_point(int x, int y) {
    if (gs.target == TARGET_VECTOR) {
        gs.vector->thick_point(x, y);
        return;
    }
    draw_point(x, y);
    draw_point(x, y - 1);
    draw_point(x - 1, y);
    draw_point(x + 1, y);
    draw_point(x, y + 1);
}

void fill_box(int x1, int y1, int x2, int y2) {
    switch (gs.target) {
        case TARGET_BITMAP: {
            if (x2 > canvas.width - 1) x2 = canvas.width - 1;
            // Boxes are trimmed, not pushed onto the edge as points are. With rows 100..149 held,
            // a box over 140..160 fills 140..149; one wholly outside the band leaves y1 above y2
            // and the loop does nothing.
            if (x1 < 0) x1 = 0;
            // Only the rows of the canvas held in memory are filled.
            int first = canvas.origin_y, last = canvas.origin_y + canvas_rows_held(canvas) - 1;
            if (last > canvas.height - 1) last = canvas.height - 1;
            if (y1 < first) y1 = first;
            if (y2 > last) y2 = last;
            for (int y = y1; y <= y2; y++) fill_canvas_row(canvas, y - canvas.origin_y, x1, x2, gs.current_color);
            break;
        }
        case TARGET_VECTOR: gs.vector->fill_box(x1, y1, x2, y2); break;
        default: platform.fill_box(x1, y1, x2, y2, gs.current_color);
    }
}

void draw_box(int x1, int y1, int x2, int y2, int tx, int ty) {
    // The writer's outline_box is optional, so it is tested before use; thicker frames are built
    // from filled boxes on the vector target too.
    if (gs.target == TARGET_VECTOR && gs.vector->outline_box && tx <= 1 && ty <= 1) {
        gs.vector->outline_box(x1, y1, x2, y2);
        return;
    }
    // The top and bottom strips take the full width and the sides only the rows between. For a box
    // over 0..9 with thickness 1 the sides run 1..8, so corners are not painted twice.
    fill_box(x1, y1, x2, y1 + ty - 1);
    fill_box(x1, y1 + ty, x1 + tx - 1, y2 - ty);
    fill_box(x2 - tx + 1, y1 + ty, x2, y2 - ty);
    fill_box(x1, y2 - ty + 1, x2, y2);
}

void draw_line(int x1, int y1, int x2, int y2, int skip) {
    if (skip < 0) skip = 0;
    switch (gs.target) {
        case TARGET_BITMAP:
            if (held_pixel(x1, y1) && held_pixel(x2, y2))
                walk_line(x1, y1, x2, y2, skip, BitmapPlot<true>{});
            else
                walk_line(x1, y1, x2, y2, skip, BitmapPlot<false>{});
            break;
        case TARGET_VECTOR: gs.vector->line(x1, y1, x2, y2, skip); break;
        default:
            if (skip == 0) {
                platform.draw_line(x1, y1, x2, y2, gs.current_color);
                // The end pixel is drawn separately, so it is lit even where the platform's line
                // stops short of its end.
                platform.draw_pixel(x2, y2, gs.current_color);
            } else {
                walk_line(x1, y1, x2, y2, skip, screen_point);
            }
    }
}

// Joins two successive points of a curve that may run off one side and come back on the other. A
// negative x1 means there is no earlier point, and a negative `left` is a flag for the asymmetric
// rule, its size being the real edge.
void draw_wrapped_line(int x1, int y1, int x2, int y2, int left, int right) {
    if (x1 < 0) {
        draw_point(x2, y2);
        return;
    }
    bool asymmetric = left < 0;
    if (asymmetric) left = -left;
    int half = (right - left) / 2;
    // In the asymmetric rule a step to the right must be far longer than one to the left to count
    // as a wrap. With edges 10 and 110, half is 50 and the thresholds are 87 and 12, before the
    // left edge is subtracted.
    int threshold = asymmetric ? (x2 > x1 ? 7 * half : half) / 4 : half;
    if (std::abs(x2 - x1) < threshold - left) {
        draw_line(x1, y1, x2, y2, 0);
        return;
    }
    bool first_side = !asymmetric && x1 < half;
    // With edges 0 and 100, going from x = 95 to 5 gives d = 11 and a = 5, so the edge is met 5/11
    // of the way up. For y from 0 to 22 that is 10, and both pieces use it.
    int d = (first_side ? x1 - x2 : x2 - x1) - left + right + 1;
    if (d == 0) d = 1;
    int a = first_side ? x1 - left : right - x1;
    int ym = y1 + static_cast<int>(static_cast<double>(a) * (y2 - y1) / d + 0.5);
    draw_line(x1, y1, first_side ? left : right, ym, 0);
    draw_line(!asymmetric && x2 >= half ? right : left, ym, x2, y2, 0);
}

namespace {

// Moves (x, y) along the line to (ox, oy) onto the vertical x = k.
void to_vertical(int& x, int& y, int ox, int oy, int k) {
    // y must be worked out before x is overwritten. From (-10,0) towards (10,20) with k = 0 it
    // becomes 10. The test avoids dividing by zero when the ends share an x.
    if (ox != x) y = y - (oy - y) * (x - k) / (ox - x);
    x = k;
}

void to_horizontal(int& x, int& y, int ox, int oy, int k) {
    if (oy != y) x = x - (ox - x) * (y - k) / (oy - y);
    y = k;
}

}  // namespace

// Each step works from the ends as the earlier steps left them, and a skip pattern starts afresh
// at the clipped first end.
void draw_clipped_line(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom, int skip) {
    if (x1 < left) to_vertical(x1, y1, x2, y2, left);
    if (x2 < left) to_vertical(x2, y2, x1, y1, left);
    if (y1 < top) to_horizontal(x1, y1, x2, y2, top);
    if (y2 < top) to_horizontal(x2, y2, x1, y1, top);
    if (x1 > right) to_vertical(x1, y1, x2, y2, right);
    if (x2 > right) to_vertical(x2, y2, x1, y1, right);
    if (y1 > bottom) to_horizontal(x1, y1, x2, y2, bottom);
    if (y2 > bottom) to_horizontal(x2, y2, x1, y1, bottom);
    draw_line(x1, y1, x2, y2, skip);
}

void draw_ellipse(int x1, int y1, int x2, int y2) {
    if (gs.target == TARGET_VECTOR) {
        gs.vector->ellipse(x1, y1, x2, y2);
        return;
    }
    if (gs.target == TARGET_SCREEN) {
        platform.draw_ellipse(x1, y1, x2, y2, gs.current_color);
        return;
    }
    int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    int px = cx + rx, py = cy;
    for (int degrees = 2; degrees <= 360; degrees += 2) {
        double a = degrees * 0.017453292519943295;
        // Half a pixel is added to the radius before the cast cuts towards zero, so a radius of 10
        // reaches 10 on both sides. The 180 chords start at the rightmost point and close there at
        // 360 degrees.
        int x = cx + static_cast<int>(std::cos(a) * (rx + 0.5));
        int y = cy + static_cast<int>(std::sin(a) * (ry + 0.5));
        draw_line(px, py, x, y, 0);
        px = x;
        py = y;
    }
}

void begin_canvas() {
    if (gs.target == TARGET_VECTOR) gs.vector->begin_canvas();
    // With trails on, the earlier picture is not painted over. Otherwise the current colour is
    // left at color_off, so a colour must be set before drawing.
    if (!graphics_settings.trails) {
        set_color(gs.color_off);
        fill_box(0, 0, gs.width - 1, gs.height - 1);
    }
}
