/*
 * Draws, over a world map, the lines along which visible objects stand on one of the four angles,
 * and labels them above and below the map. Right ascension and declination, combined with the
 * chart's place, give west longitudes that become map columns, while latitudes become rows.
 * Drawing a line also records the column where it leaves the map, so the labels are spread and
 * drawn last, from those records. Sizes are glyph steps taken from the shared drawing state, which
 * must be set up first. The map itself has to be painted before the frame and lines, which go on
 * top of it.
 */
#include "graphics/graphic_astro_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "charts/astro_graph.h"
#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/scoped_setting.h"
#include "graphics/chart_objects.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyph_tables.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_charts.h"
#include "graphics/world_map.h"

namespace {

DrawingState& gs = drawing_state;

// Marks an entry without a label. It lies far below any map column, so spreading can test for
// "greater than" and drawing can test for a positive column.
constexpr double NO_LABEL = -10000.0;
constexpr int NO_X = -1000;
constexpr int LABEL_COUNT = 2 * OBJECT_LAST;  // two labels per object

// The map column of a geographic longitude (degrees west) of an angle line.
int line_column(double west) {
    return static_cast<int>(gs.glyph_scale * normalize_degrees(graphics_settings.map_rotation + 180.0 - west));
}

// Latitude 75 gives row 16 and latitude -60 gives row 151, in glyph steps. These are the two rules
// of the frame, between which the curves are drawn.
int latitude_row(double latitude) { return static_cast<int>((91.0 - latitude) * gs.glyph_scale); }

// Line colours: the rising curve fire, the Midheaven earth, the setting
// curve air, the Nadir water.
int rising_colour() { return gs.element_colours[0]; }
int midheaven_colour() { return gs.element_colours[1]; }
int setting_colour() { return gs.element_colours[2]; }
int nadir_colour() { return gs.element_colours[3]; }

// Blanks the map above row 16 and below row 151, which makes room for the labels, so it must run
// after the map and before any angle line. The tick marks then go inside the two rules and down
// both sides.
void draw_frame_and_scales() {
    const int g = gs.glyph_scale, u = gs.unit, w = gs.width, h = gs.height;
    set_color(gs.color_off);
    fill_box(0, 1, w - 1, 16 * g - 1);
    fill_box(0, 151 * g + 1, w - 1, h - 2);
    set_color(gs.color_lite);
    draw_line(0, h / 2, w - 2, h / 2, 4);
    set_color(gs.color_on);
    draw_line(1, 16 * g, w - 2, 16 * g, 0);
    draw_line(1, 151 * g, w - 2, 151 * g, 0);
    set_color(gs.color_lite);
    for (int phi = -60; phi <= 75; phi += 5) {
        int y = (91 - phi) * g;
        // Longer ticks mark rounder latitudes: 60 gets 5 units, 40 gets 3 and 45 gets 2. The tests
        // run from the coarsest step to the finest, because a multiple of 30 is also one of 10.
        int t = phi % 30 == 0 ? 5 * u : phi % 10 == 0 ? 3 * u : 2 * u;
        draw_line(1, y, t, y, 0);
        draw_line(w - 2, y, w - t - 1, y, 0);
    }
    for (int lon = -180; lon <= 175; lon += 5) {
        int x = (180 - lon) * g;
        int t = lon % 90 == 0 ? 6 * u : lon % 30 == 0 ? 5 * u : lon % 10 == 0 ? 3 * u : 2 * u;
        draw_line(x, 16 * g + 1, x, 16 * g + t, 0);
        draw_line(x, 151 * g - 1, x, 151 * g - t, 0);
    }
}

// Columns where the lines leave the map, before spreading. Object k owns index 2k-2 for its
// meridian lines (Midheaven at the bottom, Nadir at the top) and 2k-1 for its horizon curves
// (rising at the bottom, setting at the top).
struct Labels {
    std::vector<double> bottom = std::vector<double>(LABEL_COUNT, NO_LABEL);
    std::vector<double> top = std::vector<double>(LABEL_COUNT, NO_LABEL);
};

// The Midheaven and Nadir lines and the zenith marks.
void draw_meridian_lines(const std::array<double, OBJECT_COUNT>& ra, const std::array<double, OBJECT_COUNT>& dec,
                         double place, Labels& labels) {
    const int g = gs.glyph_scale, u = gs.unit, w = gs.width;
    for (int k = 1; k <= OBJECT_LAST; k++) {
        if (!object_visible(k)) continue;
        // The difference in right ascension from the chart's Midheaven is the distance west of the
        // place at which the object culminates. If the Midheaven is 30 degrees ahead of the object
        // and the place is 75 west, the line runs at 105 west.
        double l = to_degrees(signed_radians(ra[OBJ_MIDHEAVEN] - ra[k])) + place + (place < 0.0 ? 360.0 : 0.0);
        int x = line_column(l);
        set_color(midheaven_colour());
        // The line runs on to row 155, where the leader of its bottom label starts. The Nadir line
        // goes up to row 14 instead, to meet the leader of a top label.
        draw_line(x, 155 * g, x, 15 * g, 0);
        labels.bottom[2 * k - 2] = x;
        double declination = to_degrees(dec[k]);
        int whole = static_cast<int>(declination);
        // An object is at the zenith where the latitude equals its declination, so the mark
        // belongs on the Midheaven line. It is left out when that latitude is outside the framed
        // part of the map.
        if (whole >= -60 && whole <= 75) {
            int y = latitude_row(declination);
            set_color(gs.color_lite);
            fill_box(x - u, y - u, x + u, y + u);
            set_color(gs.color_off);
            draw_point(x, y);
        }
        if (graphics_settings.modified_form) continue;
        int xn = x + 180 * g;
        // The Nadir is half a map away from the Midheaven. A column past the right side comes back
        // in from the left, and stays at 1 or more so that its label still counts as present.
        if (xn > w - 2) xn -= w - 2;
        set_color(nadir_colour());
        draw_line(xn, 153 * g, xn, 14 * g, 0);
        labels.top[2 * k - 2] = xn;
    }
}

// The rising and setting curves of one object, row by row from 60 degrees
// south to 75 degrees north.  Vector files draw them in two passes so that
// each curve is one path.
void draw_horizon_curves(int k, double ra, double dec, double sidereal, Labels& labels) {
    const int g = gs.glyph_scale, u = gs.unit, w = gs.width;
    // One row per unit of height, so the curve has no gaps: a glyph step of 3 units gives three
    // rows per degree. The minimum of 1 keeps the division for the latitude valid.
    const int rows_per_degree = g / u > 0 ? g / u : 1;
    const int passes = gs.target == TARGET_VECTOR ? 2 : 1;
    int last_r = NO_X, last_s = NO_X;
    bool running = false;
    for (int pass = 0; pass < passes; pass++) {
        const bool draw_rising = passes == 1 || pass == 0;
        const bool draw_setting = passes == 1 || pass == 1;
        int previous_r = NO_X, previous_s = NO_X;
        running = false;
        for (int row = 0;; row++) {
            const double phi = -60.0 + static_cast<double>(row) / rows_per_degree;
            if (phi > 75.0) break;
            const int y = latitude_row(phi);
            // This is the sine of the shift that latitude adds to the quarter turn between
            // culmination and horizon. Beyond 1 in size the object never crosses the horizon
            // there. With declination 40 the curves exist only between about 50 south and 50
            // north.
            const double s = std::tan(to_radians(phi)) * std::tan(dec);
            if (!(s * s <= 1.0)) {
                if (previous_r != NO_X) {
                    // The object turns circumpolar: the curves are closed.
                    if (draw_rising) {
                        set_color(gs.color_gray);
                        draw_line(previous_r, y + 1, previous_s, y + 1, 0);
                    }
                    running = false;
                    break;
                }
                // No curve has begun yet, so the search goes on northward. An object that never
                // crosses the horizon between the two rules passes through here on every row and
                // gets no curve and no horizon labels.
                continue;
            }
            const double a = std::asin(s);
            // Subtracting a quarter turn and the shift from the right ascension gives the sidereal
            // time at which the object rises. The Greenwich sidereal time less this is the west
            // longitude. On the equator the shift is 0, so the curve lies 90 degrees west of the
            // Midheaven line.
            double r = ra - a;
            if (r < 0.0) r += TWO_PI;
            r -= HALF_PI;
            if (r < 0.0) r += TWO_PI;
            const int xr = line_column(to_degrees(signed_radians(sidereal - r)));
            // Setting comes a quarter turn plus the shift after culmination, so both are
            // subtracted here, and the result is brought within half a turn of zero.
            double ws = sidereal - ra - HALF_PI - a;
            if (ws < 0.0) ws += TWO_PI;
            if (ws > PI) ws -= TWO_PI;
            const int xs = line_column(to_degrees(ws));
            if (draw_rising) {
                set_color(rising_colour());
                // Rows climb one unit at a time, so y + u is the height of the previous row and
                // the segments join up.
                draw_wrapped_line(previous_r, y + u, xr, y, 1, w - 2);
                if (row == 0) draw_line(xr, 151 * g, xr, 155 * g, 0);
            }
            if (draw_setting) {
                // Only the setting pass opens the curves and only the rising pass closes them, so
                // a vector file gets each grey joining line once. At row 0 the curves enter from
                // the lower rule and need no opening.
                if (previous_s == NO_X && row > 0) {
                    // The curves begin at this latitude: they are opened.
                    set_color(gs.color_gray);
                    draw_line(xr, y, xs, y, 0);
                }
                set_color(setting_colour());
                draw_wrapped_line(previous_s, y + u, xs, y, 1, w - 2);
                if (row == 0) draw_line(xs, 151 * g, xs, 153 * g, 0);
            }
            if (row == 0) labels.bottom[2 * k - 1] = xr;
            previous_r = xr;
            previous_s = xs;
            running = true;
        }
        last_r = previous_r;
        last_s = previous_s;
    }
    // A curve closed before 75 north leaves a last column behind but is no longer running, so it
    // gets neither an extension above the upper rule nor a top label.
    if (running && last_r != NO_X) {
        set_color(rising_colour());
        draw_line(last_r, 16 * g, last_r, 15 * g, 0);
        set_color(setting_colour());
        draw_line(last_s, 16 * g, last_s, 14 * g, 0);
        labels.top[2 * k - 1] = last_s;
    }
}

// Spreads the labels that are there; the entries without a label keep
// their place.
void spread_labels(std::vector<double>& x, double gap) {
    // Values go back in the order they were taken out, so the spreading must leave each one at its
    // own index.
    std::vector<double> present;
    for (double v : x)
        if (v > NO_LABEL) present.push_back(v);
    spread_linear(present, gap, NO_LABEL);
    std::size_t k = 0;
    for (double& v : x)
        if (v > NO_LABEL) v = present[k++];
}

// The modern style keeps the spread labels apart on the canvas as well:
// those an end of the map pushed past the canvas move back onto it and push
// their neighbours along, rather than piling up at the edge.  Returns the
// distance now kept between neighbours, less than `gap` only when that many
// labels do not fit at it.
double keep_on_canvas(std::vector<double>& x, double gap, double low, double high) {
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(x.size()); i++)
        if (x[i] > NO_LABEL) order.push_back(i);
    if (order.empty()) return gap;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x[a] < x[b]; });
    const int n = static_cast<int>(order.size());
    // The gap shrinks only when the labels cannot fit: at 9.45 steps, 37 labels fit in the 348
    // steps available and 38 do not. A single label has no gap to divide by.
    if (n > 1) gap = std::min(gap, (high - low) / (n - 1));
    double previous = low - gap;
    // The first sweep pushes labels right, and the second pushes them left from the far end. With
    // gap 10 and limits 0 to 100, labels at 95, 98 and 99 become 95, 105, 115 and then 80, 90,
    // 100. The reduced gap keeps the second sweep from passing the low limit.
    for (int i : order) previous = x[i] = std::max(x[i], previous + gap);
    double next = high + gap;
    for (int k = n - 1; k >= 0; k--) next = x[order[k]] = std::min(x[order[k]], next - gap);
    return gap;
}

void draw_labels(Labels& labels) {
    const int g = gs.glyph_scale, u = gs.unit;
    // Copies taken before spreading, because each leader line starts at the true column of its
    // line and ends at the moved label.
    const std::vector<double> bottom = labels.bottom, top = labels.top;
    spread_labels(labels.bottom, g * 9.45);
    spread_labels(labels.top, g * 9.45);
    double bottom_gap = g * 9.45, top_gap = g * 9.45;
    if (gs.modern) {
        bottom_gap = keep_on_canvas(labels.bottom, bottom_gap, 6.0 * g, gs.width - 1 - 6.0 * g);
        top_gap = keep_on_canvas(labels.top, top_gap, 6.0 * g, gs.width - 1 - 6.0 * g);
    }
    // Glyphs smaller where so many labels share a side that they stand
    // closer than a glyph is wide.
    auto glyph_step = [&](double gap) { return std::max(1, static_cast<int>(g * std::min(1.0, gap / (g * 9.45)))); };
    for (int entry = 1; entry <= LABEL_COUNT; entry++) {
        const int k = (entry + 1) / 2;
        if (!object_visible(k)) continue;
        const bool retrograde = chart_positions.velocity[k] < 0.0;
        const int colour = retrograde ? gs.color_gray : gs.color_on;
        const int skip = retrograde && !graphics_settings.color ? 1 : 0;
        // A label spread past an end of the map is kept whole on the canvas.
        auto on_canvas = [&](double x) { return x > 0.0 ? std::clamp(x, 6.0 * g, gs.width - 1 - 6.0 * g) : x; };
        const double spread_top = on_canvas(labels.top[entry - 1]), spread_bottom = on_canvas(labels.bottom[entry - 1]);
        if (graphics_settings.labels && spread_top > 0.0) {
            set_color(colour);
            draw_line(static_cast<int>(top[entry - 1]), 14 * g, static_cast<int>(spread_top), 12 * g, skip);
            // Only the glyph's own step shrinks here. Positions use g, read before the change, so
            // the label rows stay where they are.
            ScopedSetting<int> step(gs.glyph_scale, gs.modern ? glyph_step(top_gap) : g);
            draw_object(k, static_cast<int>(spread_top), 6 * g);
        }
        if (spread_bottom > 0.0) {
            const int x = static_cast<int>(spread_bottom);
            set_color(colour);
            draw_line(static_cast<int>(bottom[entry - 1]), 155 * g, x, 159 * g, skip);
            {
                // Bottom glyphs are drawn even when labels are switched off, so the setting is
                // forced on for this block only.
                ScopedSetting<int> shown(graphics_settings.labels, 1);
                ScopedSetting<int> step(gs.glyph_scale, gs.modern ? glyph_step(bottom_gap) : g);
                draw_object(k, x, 165 * g);
            }
            // Odd entries come from the Midheaven line and even ones from the rising curve, the
            // two kinds recorded at the bottom.
            const int angle = entry % 2 ? OBJ_MIDHEAVEN : OBJ_ASCENDANT;
            if (gs.modern) {
                // The angle's name as text, its three cells no wider than
                // the room between two labels.
                ScopedSetting<int> step(gs.glyph_scale, std::max(1, static_cast<int>(bottom_gap * 0.92 / 18.0)));
                draw_text(angle == OBJ_MIDHEAVEN ? "MC" : "Asc", x, 171 * g, TEXT_SCALED | TEXT_TOP);
            } else {
                draw_strokes(object_glyphs[angle].standard, x, 175 * g - u);
            }
        }
    }
}

}  // namespace

void draw_astro_graph_chart() {
    const GraphicsSettings& settings_g = graphics_settings;
    const int g = gs.glyph_scale;
    const double place = packed_to_decimal(chart_main.longitude);
    const double latitude = packed_to_decimal(chart_main.latitude);
    draw_frame_and_scales();
    if (settings.astro_graph_crossings) {
        set_color(gs.rainbow_colours[7]);
        // Where an object's curve crosses this line, the object is on that angle at the chart's
        // own latitude.
        int y = latitude_row(latitude);
        draw_line(0, y, gs.width - 1, y, 0);
    }
    std::array<double, OBJECT_COUNT> ra{}, dec{};
    astro_graph_equatorial(ra, dec);
    Labels labels;
    draw_meridian_lines(ra, dec, place, labels);
    // Greenwich sidereal time: the right ascension of the Midheaven plus the west longitude of the
    // place. For 40 and 75 degrees it is 115.
    const double sidereal = to_radians(normalize_degrees(to_degrees(ra[OBJ_MIDHEAVEN]) + place));
    if (!settings_g.modified_form)
        for (int k = 1; k <= OBJECT_LAST; k++)
            if (object_visible(k)) draw_horizon_curves(k, ra[k], dec[k], sidereal, labels);
    set_color(gs.main_colours[8]);
    const int x = static_cast<int>(g * normalize_degrees(181.0 + settings_g.map_rotation - place));
    const int y = latitude_row(latitude);
    if (settings.astro_graph_crossings)
        draw_thick_point(x, y);
    else
        draw_point(x, y);
    draw_labels(labels);
}

void draw_map_chart() {
    const GraphicsSettings& g = graphics_settings;
    switch (gs.chart_mode) {
        case 9:
            draw_map(0, 0, g.map_rotation);
            draw_astro_graph_chart();
            break;
        case 11:
            draw_map(g.constellations, 0, g.map_rotation);
            // The planetary grid is drawn only over the earth map in its rectangular form, never
            // over constellations or the Mollweide outline.
            if (!g.constellations && g.modified_form && !g.mollweide) draw_planetary_grid(g.map_rotation);
            break;
        case 12:
        case 13: draw_map(g.constellations, 1, g.map_rotation); break;
        default: break;
    }
}
