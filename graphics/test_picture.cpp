/*
 * Exercises the drawing primitives and glyph tables on one canvas, working from top to bottom. The
 * upper bands sit at fixed fractions of the canvas, while the glyph cells, font lines and final
 * wheel follow one another, each starting where the last ended. Glyphs flow through a small cursor
 * that wraps at the right edge. Two global settings are changed along the way to bring out
 * alternative glyphs and are put back before the text is drawn. The wheel comes last and is left
 * out if too little height remains.
 */
#include "graphics/test_picture.h"

#include <cmath>
#include <string>

#include "core/records.h"
#include "graphics/draw.h"
#include "graphics/glyph_tables.h"
#include "graphics/glyphs.h"
#include "core/graphics_settings.h"
#include "graphics/drawing_state.h"

namespace {

// Glyphs laid out in cells left to right, wrapping at the right edge.
struct GlyphRow {
    // x and y are the centre of the current cell; cell is its width and height; right is the limit
    // that wrapping keeps to.
    int x, y, cell, right;
    // Wraps when the right half of the next cell would cross the limit. With cell 12 and right
    // 100, a centre at 90 fits because 96 is inside, but 102 moves to x = 12 one row down. There
    // is no check at the bottom.
    void next() {
        x += cell;
        if (x + cell / 2 > right) {
            x = cell;
            y += cell;
        }
    }
};

}  // namespace

// Needs gs.width, gs.height, gs.unit and gs.glyph_scale to be set beforehand, as the layout is
// computed from them.
void draw_test_picture() {
    DrawingState& gs = drawing_state;
    GraphicsSettings& g = graphics_settings;
    const int w = gs.width, h = gs.height, s = gs.glyph_scale;
    // X and Y turn a fraction of the canvas into a pixel, dropping the remainder.
    auto X = [w](double f) { return static_cast<int>(w * f); };
    auto Y = [h](double f) { return static_cast<int>(h * f); };
    begin_canvas();

    // Lines with each skip, and their reverses beside them.
    for (int k = 0; k < 4; k++) {
        set_color(9 + k);
        draw_line(X(0.03), Y(0.03 + 0.025 * k), X(0.45), Y(0.03 + 0.025 * k), k);
        draw_line(X(0.45), Y(0.13 + 0.012 * k), X(0.03), Y(0.13 + 0.012 * k + 0.04), k);
    }
    // A fan of lines in every colour: each octant, and joined segments.
    for (int i = 1; i < 16; i++) {
        set_color(i);
        // Both offsets run from -2 to 1 steps. At i = 10 both are 0, so that line has no length
        // and tests the case of a single point.
        int dx = (i % 4 - 2) * X(0.03), dy = (i / 4 - 2) * Y(0.025);
        draw_line(X(0.75), Y(0.11), X(0.75) + dx, Y(0.11) + dy, 0);
    }
    set_color(gs.color_on);
    draw_line(X(0.55), Y(0.20), X(0.60), Y(0.16), 0);
    draw_line(X(0.60), Y(0.16), X(0.65), Y(0.20), 0);
    draw_line(X(0.65), Y(0.20), X(0.70), Y(0.16), 0);
    // Both ends lie outside the clipping box given after them, so the line has to be cut twice.
    draw_clipped_line(X(0.50), Y(0.02), X(0.98), Y(0.24), X(0.52), Y(0.03), X(0.96), Y(0.22), 1);
    // The ends are 0.35 of the width apart inside a band 0.46 wide. That is more than half, so the
    // shorter way leads across the band's edge.
    draw_wrapped_line(X(0.90), Y(0.05), X(0.55), Y(0.09), X(0.52), X(0.98));
    // A starting x of -1 means there is no earlier point, the same mark the ephemeris chart uses
    // for the start of a line.
    draw_wrapped_line(-1, 0, X(0.97), Y(0.04), X(0.52), X(0.98));

    // The palette as filled boxes, each in a thin outline; a thick frame.
    for (int i = 0; i < 16; i++) {
        int x1 = X(0.03 + 0.0575 * i), x2 = X(0.03 + 0.0575 * i + 0.05);
        set_color(i);
        fill_box(x1, Y(0.25), x2, Y(0.30));
        // Colour 15 gets an outline in 8, because an outline in 15 would merge with its own box.
        set_color(i == 15 ? 8 : 15);
        draw_box(x1 - gs.unit, Y(0.25) - gs.unit, x2 + gs.unit, Y(0.30) + gs.unit, gs.unit, gs.unit);
    }
    set_color(gs.color_lite);
    draw_box(X(0.01), Y(0.235), X(0.99), Y(0.315), 3 * gs.unit, 2 * gs.unit);
    // Points and thick points.
    for (int i = 0; i < 16; i++) {
        set_color(i == 0 ? 15 : i);
        draw_point(X(0.05 + 0.0575 * i), Y(0.33));
        draw_thick_point(X(0.08 + 0.0575 * i), Y(0.33));
    }
    // Ellipses and a circle.
    set_color(14);
    draw_ellipse(X(0.03), Y(0.35), X(0.30), Y(0.45));
    set_color(13);
    draw_ellipse(X(0.33), Y(0.35), X(0.40), Y(0.45));
    set_color(10);
    // The width is taken from Y as well, which keeps this one round when the canvas isn't square.
    draw_ellipse(X(0.45), Y(0.35), X(0.45) + Y(0.10), Y(0.45));

    // Every glyph, in cells of 12 steps.
    GlyphRow row{6 * s, Y(0.47) + 6 * s, 12 * s, w};
    // Both settings are global and outlive this picture, so they are saved here and restored once
    // their glyphs are drawn.
    int saved_choice = g.glyph_choice;
    int saved_parallel = settings.aspects_parallel;
    set_color(gs.color_on);
    for (int sign = 1; sign <= 12; sign++, row.next()) draw_sign(sign, row.x, row.y);
    g.glyph_choice = 2111;
    draw_sign(10, row.x, row.y);
    row.next();
    for (int choice : {1111, 2222}) {
        g.glyph_choice = choice;
        for (int object = 0; object < CORE_OBJECT_COUNT; object++) {
            // The second pass redraws just these three objects, which keeps the others from
            // appearing twice.
            if (choice == 2222 && object != 8 && object != OBJ_PLUTO && object != OBJ_LILITH) continue;
            draw_object(object, row.x, row.y);
            row.next();
        }
    }
    g.glyph_choice = 1113;
    draw_object(OBJ_LILITH, row.x, row.y);
    row.next();
    g.glyph_choice = saved_choice;
    for (int star : {OBJ_STAR_FIRST, OBJ_STAR_FIRST + 9}) {
        draw_object(star, row.x, row.y);
        row.next();
    }
    set_color(gs.color_on);
    for (int house = 1; house <= 12; house++, row.next()) draw_house_number(house, row.x, row.y);
    for (int aspect = 1; aspect <= ASPECT_LAST; aspect++, row.next()) {
        set_color(gs.aspect_colours[aspect]);
        draw_aspect(aspect, row.x, row.y);
    }
    // The first two aspects are drawn a second time with this setting on, to show their parallel
    // glyphs.
    settings.aspects_parallel = 1;
    for (int aspect = 1; aspect <= 2; aspect++, row.next()) draw_aspect(aspect, row.x, row.y);
    settings.aspects_parallel = saved_parallel;

    // Every character of the stroke font, one pixel per step, and a line
    // of scaled text on a background box.
    int y = row.y + row.cell;
    std::string line;
    // A character takes 6 units and 12 units are kept free: a width of 640 at unit 1 gives 628 / 6
    // = 104 characters a line.
    int per_line = (w / gs.unit - 12) / 6;
    set_color(gs.color_on);
    for (int b = 32, count = 1; b < 256; b++, count++) {
        line += utf8_of_code_page(static_cast<unsigned char>(b));
        if (count == per_line || b == 255) {
            // The loop's own step raises this to 1 for the next character, matching the start
            // value. The test for 255 sends out the last, shorter line.
            count = 0;
            draw_text(line, X(0.01), y, TEXT_LEFT | TEXT_TOP);
            line.clear();
            y += 10 * gs.unit;
        }
    }
    set_color(11);
    draw_text("Orrerium 5.41F", w / 2, y + 6 * s, TEXT_SCALED | TEXT_BACKGROUND);

    // A small wheel below: rings, spokes at every angle, dashed degree
    // ticks and the signs in their ring, as the wheel charts place them.
    int top = y + 14 * s, bottom = h - 3 * gs.unit;
    int radius = (bottom - top) / 2;
    // Below this radius the rings would be too tight for their glyphs. Leaving here is harmless,
    // as the changed settings are already back.
    if (radius < 20 * s) return;
    int cx = w / 2, cy = top + radius;
    set_color(gs.color_gray);
    for (double f : {1.0, 0.8, 0.45}) {
        int r = static_cast<int>(radius * f);
        draw_ellipse(cx - r, cy - r, cx + r, cy + r);
    }
    for (int degree = 0; degree < 360; degree += 5) {
        double a = degree * 0.017453292519943295;
        double c = std::cos(a), sn = std::sin(a);
        bool sign_edge = degree % 30 == 0;
        double inner = sign_edge ? 0.45 : 0.95;
        set_color(sign_edge ? gs.color_on : gs.color_lite);
        // The sine is subtracted because pixel rows grow downward, so angles run counterclockwise
        // from the right.
        draw_line(cx + static_cast<int>(radius * inner * c), cy - static_cast<int>(radius * inner * sn),
                  cx + static_cast<int>(radius * c), cy - static_cast<int>(radius * sn), sign_edge ? 0 : 1);
        // Multiples of 5 that leave 15 are the middles of the signs: 15 gives sign 1 and 345 gives
        // sign 12. The glyph goes at 0.9, halfway between the rings at 0.8 and 1.0.
        if (degree % 30 == 15) {
            int sign = degree / 30 + 1;
            set_color(gs.element_colours[(sign - 1) % 4]);
            draw_sign(sign, cx + static_cast<int>(radius * 0.9 * c), cy - static_cast<int>(radius * 0.9 * sn));
            set_color(gs.color_on);
            draw_house_number(sign, cx + static_cast<int>(radius * 0.55 * c),
                              cy - static_cast<int>(radius * 0.55 * sn));
        }
    }
}
