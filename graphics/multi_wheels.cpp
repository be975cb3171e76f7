// The wheels of two to four charts: the bi-wheel of a comparison and the
// three- and four-chart wheels.
#include <cmath>

#include "astro/grid_engine.h"
#include "astro/cast.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "core/graphics_settings.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_charts.h"
#include "graphics/wheels.h"

namespace {

// Draws wheels in which several charts share one frame: each object is placed by its house
// position in the first chart, so the rings can be compared by angle. Both entry points take the
// side bar's width off gs.width, set the frame, draw the rings, and work with two sets of angles:
// true ones for points and lines, spread ones for glyphs. The bi-wheel then adds aspect lines,
// while the larger wheels first cast their third and fourth charts through the global cast state.
// Both finish with draw_side_bar(), which gives the width back.
DrawingState& gs = drawing_state;
constexpr int SIDE_BAR_WIDTH = 160;

// The objects of the outer chart of a bi-wheel: connector, glyph, two
// points on the rings of both charts and a tick between them.
void draw_outer_objects(const ChartPositions& chart, const WheelAngles& angles, const WheelAngles& spread) {
    const auto& restrictions = second_chart_restrictions();
    const bool colour = graphics_settings.color != 0;
    // Counting down puts low-numbered objects on top where glyphs or points overlap.
    for (int k = OBJECT_LAST; k >= 0; k--) {
        // An object without a finite angle has no place on the ring and is skipped before its
        // angle becomes pixel coordinates.
        if (!object_visible_with(k, restrictions) || !std::isfinite(angles[k]) || !std::isfinite(spread[k])) continue;
        const bool retrograde = chart.velocity[k] < 0.0;
        const int speed_colour = retrograde ? gs.color_gray : gs.color_on;
        if (graphics_settings.labels) {
            set_color(speed_colour);
            // The connector leads from the true angle to the shifted glyph. Gray marks retrograde
            // motion in colour; without colour the line pattern has to tell it.
            ring_line(angles[k], 0.58, true, spread[k], 0.61, false, retrograde && !colour ? 1 : 0);
            draw_object(k, ring_x(spread[k], 0.65, true), ring_y(spread[k], 0.65, true));
        }
        set_color(gs.object_colours[k]);
        draw_thick_point(ring_x(angles[k], 0.56, true), ring_y(angles[k], 0.56, true));
        draw_thick_point(ring_x(angles[k], 0.43, true), ring_y(angles[k], 0.43, true));
        set_color(speed_colour);
        ring_line(angles[k], 0.45, true, angles[k], 0.54, false, colour ? 1 : 2);
    }
}

// Casts the chart of a slot into `out`, leaving the current chart as it was.
bool cast_slot(const ChartInfo& slot, ChartPositions& out) {
    if (chart_is_empty(slot)) return false;
    // cast_chart() works on globals, so the current chart, its positions, the cast state and the
    // Julian day are saved here and put back below. An empty slot has returned by now, with `out`
    // untouched.
    const ChartInfo kept_chart = chart_current;
    const ChartPositions kept_positions = chart_positions;
    const CastState kept_state = cast_state;
    const double kept_day = run_state.julian_day;
    chart_current = slot;
    cast_chart();
    out = chart_positions;
    chart_current = kept_chart;
    chart_positions = kept_positions;
    cast_state = kept_state;
    run_state.julian_day = kept_day;
    return true;
}

struct RingOfChart {
    double point, from, to, glyph, spread;
};
// Index 0, the first chart, is the outermost ring; each further chart lies 0.13 deeper.
constexpr RingOfChart MULTI_RINGS[4] = {
    {0.61, 0.63, 0.66, 0.7, 0.9},
    {0.48, 0.5, 0.53, 0.57, 1.1},
    {0.35, 0.37, 0.4, 0.44, 1.4},
    {0.22, 0.24, 0.27, 0.31, 1.8},
};
// Each end lies 0.02 inside the points of its chart, such as 0.59 below 0.61. The innermost of
// four rings needs no entry.
constexpr double RADIAL_END[3] = {0.59, 0.46, 0.33};

}  // namespace

void draw_biwheel_chart() {
    if (wheel_has_side_bar()) gs.width -= gs.unit * SIDE_BAR_WIDTH;
    const ChartPositions& first = chart1_positions;
    const ChartPositions& second = chart2_positions;
    set_wheel_frame(first);
    WheelPlaces places, outer;
    wheel_places(first, places);
    wheel_places(second, outer);
    // The second chart's objects stand in the first chart's houses.
    for (int k = 0; k < OBJECT_COUNT; k++) outer.object[k] = wheel_angle(house_position(second.longitude[k], first));
    draw_wheel_rings(places, first, 0.7, 0.74, 0.78, 0.82, 0.885);

    // Spreading works on a copy, since the points and the aspect lines still need the true angles.
    WheelAngles spread = outer.object;
    spread_objects(spread, 1.0, second_chart_restrictions());
    draw_outer_objects(second, outer.object, spread);
    spread = places.object;
    spread_objects(spread, 1.1, restrict);
    draw_wheel_objects(spread, places.object, first, restrict, 0.43, 0.45, 0.48, 0.52);

    // Weights, curve and aspect lines depend on the comparison grid and are left out when it can't
    // be filled. The curve comes first so that the aspect lines lie over it.
    if (fill_comparison_grid(0)) {
        std::array<double, OBJECT_COUNT> weight{}, second_weight{};
        wheel_weights(weight, influence_state.power, graphics_settings.animation == 0);
        wheel_weights(second_weight, influence_state.second_power, settings.relationship == -1);
        if (graphics_settings.influence_curve) draw_influence_curve(first, true, &second);
        draw_aspect_lines(places.object, weight, 0.41, true, &outer.object, &second_weight);
    }
    draw_side_bar();
}

void draw_multiwheel_chart() {
    if (wheel_has_side_bar()) gs.width -= gs.unit * SIDE_BAR_WIDTH;
    const int count = settings.relationship == -3 ? 4 : 3;
    const ChartPositions& first = chart1_positions;
    ChartPositions charts[4] = {first, chart2_positions, {}, {}};
    // A slot that can't be cast leaves its ring blank; the other charts keep their radii.
    bool present[4] = {true, true, false, false};
    present[2] = cast_slot(chart_slot3, charts[2]);
    if (count == 4) present[3] = cast_slot(chart_slot4, charts[3]);

    set_wheel_frame(first);
    WheelPlaces places;
    wheel_places(first, places);
    draw_wheel_rings(places, first, 0.745, 0.78, 0.815, 0.84, 0.895);
    const bool four = count == 4;
    // This is the point radius of the innermost ring: MULTI_RINGS[3] with four charts,
    // MULTI_RINGS[2] with three.
    const double centre_ring = four ? 0.22 : 0.35;
    const int k_colour = graphics_settings.color ? 1 : 0, q = four ? 1 : 0;
    // Line patterns of the radials by chart: in colour 3, 2, 1 for four charts and 2, 1, 1 for
    // three; without colour each is one higher.
    const int radial_skip[3] = {3 + q - k_colour, 2 + q - k_colour, 2 - k_colour};
    for (int c = 0; c < count; c++) {
        if (!present[c]) continue;
        WheelAngles angles{};
        for (int k = 0; k < OBJECT_COUNT; k++) angles[k] = wheel_angle(house_position(charts[c].longitude[k], first));
        WheelAngles spread = angles;
        const RingOfChart& r = MULTI_RINGS[c];
        spread_objects(spread, r.spread, restrict);
        draw_wheel_objects(spread, angles, charts[c], restrict, r.point, r.from, r.to, r.glyph);
        // The innermost chart already has its points on the centre ring and needs no projection.
        // Of three charts 0 and 1 go on, of four charts 0, 1 and 2.
        if (c >= count - 1 && !(four && c == 2)) continue;
        // RADIAL_END and radial_skip have three entries, so c must not pass 2 below.
        if (c > 2) continue;
        for (int k = OBJECT_LAST; k >= 0; k--) {
            if (!object_visible(k) || !std::isfinite(angles[k])) continue;
            if (graphics_settings.modified_form) {
                set_color(charts[c].velocity[k] < 0.0 ? gs.color_gray : gs.color_on);
                ring_line(angles[k], centre_ring + 0.02, true, angles[k], RADIAL_END[c], false, radial_skip[c]);
            }
            set_color(gs.object_colours[k]);
            draw_point(ring_x(angles[k], centre_ring, true), ring_y(angles[k], centre_ring, true));
        }
    }
    draw_side_bar();
}
