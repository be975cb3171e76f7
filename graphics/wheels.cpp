/*
 * Draws the single-chart wheel and supplies the geometry and drawing steps it is built from.
 * set_wheel_frame comes first: it fixes the shared centre, radii and base longitude that
 * wheel_angle, the ring functions and spread_objects read. wheel_places then turns longitudes into
 * screen angles, and rings, points, glyphs and aspect lines are placed by such an angle and a
 * fraction of the radius. Crowded glyphs are moved in a copy of the angles, while points and
 * aspect lines keep the true ones. The aspect pass also leaves its power totals in wheel_powers.
 */
#include "graphics/wheels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/powers.h"
#include "core/graphics_settings.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_charts.h"

WheelFrame wheel_frame;

namespace {

DrawingState& gs = drawing_state;
constexpr int SIDE_BAR_WIDTH = 160;

double mode2_ascendant(const ChartPositions& chart) { return chart.cusp[1]; }

// A glyph one size smaller: one step of the unit less, not below one unit.
struct SmallerGlyphs {
    int saved;
    SmallerGlyphs() : saved(gs.glyph_scale) {
        gs.glyph_scale -= gs.unit;
        if (gs.glyph_scale < gs.unit) gs.glyph_scale = gs.unit;
    }
    ~SmallerGlyphs() { gs.glyph_scale = saved; }
};

// The chart last given to set_wheel_frame, kept by address, so it must stay alive while
// wheel_angle is in use. Only the Vedic form of the house-based wheel reads it.
const ChartPositions* frame_chart = nullptr;

bool monochrome_or_vector() { return !graphics_settings.color || (gs.target == TARGET_VECTOR && !gs.modern); }

}  // namespace

bool wheel_has_side_bar() { return graphics_settings.sidebar && !settings.velocity_relative; }

void set_wheel_frame(const ChartPositions& chart) {
    frame_chart = &chart;
    WheelFrame& w = wheel_frame;
    w.cx = gs.width / 2 - 1;
    w.cy = gs.height / 2 - 1;
    w.rx = w.cx;
    w.ry = w.cy;
    // The modern wheel is round whatever the canvas's shape.
    if (gs.modern) w.rx = w.ry = std::min(w.cx, w.cy);
    // Zero keeps cusp 1 at the left edge, a positive number puts that object there, and a negative
    // one adds 90 degrees so that the object comes to angle 270, the top. A number past
    // OBJECT_LAST falls back to cusp 1.
    const int rotation = graphics_settings.rotation_object;
    double base;
    if (rotation == 0) {
        base = chart.cusp[1];
    } else {
        int object = std::abs(rotation);
        base = object <= OBJECT_LAST ? chart.longitude[object] : chart.cusp[1];
        if (rotation < 0) base += 90.0;
    }
    // wheel_angle mirrors longitudes in this style, so the base is mirrored to match. Outside
    // chart mode 2, an object at L gives the base -60 - L, and the angle of a longitude l works
    // out as l - L + 180, which puts the object at the left edge. Without a rotation object,
    // longitude 0 stands at 240.
    if (settings.vedic_wheel) {
        if (rotation == 0)
            base = 0.0;
        else
            base = (rotation > 0 ? -60.0 : 120.0) - base;
    }
    if (cast_state.polar_state == 2) base = chart.cusp[7];
    // Positions in the house-based wheel count from cusp 1, so its longitude is taken off: a base
    // that was cusp 1 becomes 0, and house position 0 falls on the left edge.
    if (gs.chart_mode == 2) base -= mode2_ascendant(chart);
    w.base = base;
}

double wheel_angle(double longitude) {
    double l = longitude;
    if (settings.vedic_wheel) {
        double a = gs.chart_mode == 2 && frame_chart ? mode2_ascendant(*frame_chart) : 0.0;
        l = -2.0 * a - 60.0 - l;
    }
    // Angles grow clockwise on the screen, so subtracting the longitude makes the signs run
    // counter-clockwise; the Vedic mirror above turns that round. With a base of 100, longitude
    // 100 gives 180 (left) and 190 gives 90 (bottom).
    return normalize_degrees(wheel_frame.base - l + 180.0);
}

double house_position(double longitude, const ChartPositions& chart) {
    if (gs.chart_mode != 2) return longitude;
    // The house holding the longitude: the cusp it lies past, before the next.
    int h = 12;
    if (!std::isfinite(longitude)) return longitude;
    for (int i = 1; i <= 12; i++) {
        double start = chart.cusp[i], end = chart.cusp[i % 12 + 1];
        // Normalizing both differences lets a house run across 0 degrees: for cusps 350 and 20 the
        // span is 30, and longitude 5 lies 15 inside it.
        double span = normalize_degrees(end - start);
        if (normalize_degrees(longitude - start) < span) {
            h = i;
            break;
        }
    }
    double span = normalize_degrees(chart.cusp[h % 12 + 1] - chart.cusp[h]);
    double within = normalize_degrees(longitude - chart.cusp[h]);
    // Each house is stretched or squeezed to 30 degrees: with house 2 from 40 to 80, longitude 50
    // is a quarter of the way in and gives 7.5 + 30 = 37.5. A house of no width counts as its own
    // start.
    double value = span > 0.0 ? within / span * 30.0 : 0.0;
    return normalize_degrees(value + (h - 1) * 30.0);
}

int ring_x(double theta, double f, bool outer) {
    double r = outer ? wheel_frame.rx + 1.4 : wheel_frame.rx - 0.3;
    return wheel_frame.cx + whole(std::cos(to_radians(theta)) * r * f);
}

int ring_y(double theta, double f, bool outer) {
    double r = outer ? wheel_frame.ry + 1.4 : wheel_frame.ry - 0.3;
    return wheel_frame.cy + whole(std::sin(to_radians(theta)) * r * f);
}

void ring_line(double theta1, double f1, bool outer1, double theta2, double f2, bool outer2, int skip) {
    draw_line(ring_x(theta1, f1, outer1), ring_y(theta1, f1, outer1), ring_x(theta2, f2, outer2),
              ring_y(theta2, f2, outer2), skip);
}

void ring_circle(double f) {
    const WheelFrame& w = wheel_frame;
    int rx = whole(w.rx * f + 0.5), ry = whole(w.ry * f + 0.5);
    draw_ellipse(w.cx - rx, w.cy - ry, w.cx + rx, w.cy + ry);
}

void wheel_places(const ChartPositions& chart, WheelPlaces& p) {
    for (int i = 1; i <= 12; i++) {
        // In the house-based wheel the cusps are evenly spaced and the signs vary in width;
        // otherwise the signs are even and the cusps follow the chart.
        p.cusp[i] = gs.chart_mode == 2 ? wheel_angle(30.0 * (i - 1)) : wheel_angle(chart.cusp[i]);
        p.sign[i] = wheel_angle(house_position(30.0 * (i - 1), chart));
    }
    p.cusp[13] = p.cusp[1];
    p.sign[13] = p.sign[1];
    for (int k = 0; k < OBJECT_COUNT; k++) p.object[k] = wheel_angle(house_position(chart.longitude[k], chart));
}

void draw_wheel_rings(const WheelPlaces& p, const ChartPositions& chart, double d, double e, double f, double g,
                      double h) {
    const bool colour = graphics_settings.color != 0;
    set_color(gs.color_lite);
    ring_line(p.cusp[1], 0.99, true, p.cusp[7], 0.99, true, colour ? 0 : 1);
    ring_line(p.cusp[10], 0.99, true, p.cusp[4], 0.99, true, colour ? 0 : 1);
    for (int degree = 0; degree < 360; degree++) {
        double a = wheel_angle(house_position(degree, chart));
        bool fifth = degree % 5 == 0;
        set_color(fifth ? gs.color_on : gs.color_gray);
        ring_line(a, f, true, a, g, false, !fifth && monochrome_or_vector() ? 2 : 0);
    }
    set_color(gs.color_on);
    // The circles bound the bands: signs between g and 0.95, degree ticks between f and g, houses
    // between d and f. The radii h and e get no circle because glyphs stand on them.
    for (double r : {0.95, g, f, d}) ring_circle(r);
    for (int i = 1; i <= 12; i++) {
        set_color(gs.color_on);
        ring_line(p.sign[i], 0.95, false, p.sign[i], g, true, 0);
        ring_line(p.cusp[i], f, false, p.cusp[i], d, true, 0);
        if (colour && i != 1 && i != 4 && i != 7 && i != 10) {
            set_color(gs.color_gray);
            draw_line(wheel_frame.cx, wheel_frame.cy, ring_x(p.cusp[i], d, false), ring_y(p.cusp[i], d, false), 1);
        }
        // The sign glyph (or house number) midway between this division and
        // the next, and the sign's ruler one size smaller before it.
        const int ruler = sign_ruler[i];
        const int element = gs.element_colours[sign_element(i)];
        auto glyph_pair = [&](double start, double end, double ring, void (*draw)(int, int, int)) {
            const double at = arc_midpoint(start, end);
            set_color(element);
            draw(i, ring_x(at, ring, true), ring_y(at, ring, true));
            double ruler_at = arc_midpoint(start, at);
            if (gs.modern) {
                // The ruler stands clear of a two-digit house number.
                const double need = 9.5 * gs.glyph_scale / (ring * wheel_frame.ry) * 180.0 / M_PI;
                const double q = arc_difference(ruler_at, at);
                // Arc length divided by radius is an angle: at glyph scale 4, ring 0.7 and ry 300
                // the need is about 10.4 degrees. In a 30-degree division the ruler starts only
                // 7.5 degrees from the main glyph, so it moves out to 10.4, staying on its own
                // side.
                if (std::abs(q) < need) ruler_at = normalize_degrees(at + (q < 0 ? need : -need));
            }
            SmallerGlyphs smaller;
            draw_object(ruler, ring_x(ruler_at, ring, true), ring_y(ruler_at, ring, true));
        };
        glyph_pair(p.sign[i], p.sign[i + 1], h, draw_sign);
        glyph_pair(p.cusp[i], p.cusp[i + 1], e, draw_house_number);
    }
}

void draw_wheel_objects(const WheelAngles& spread, const WheelAngles& angles, const ChartPositions& chart,
                        const std::array<int, OBJECT_COUNT>& restrictions, double point, double from, double to,
                        double glyph) {
    for (int k = OBJECT_LAST; k >= 0; k--) {
        // An object without a finite place has nowhere to be drawn.
        if (!object_visible_with(k, restrictions) || !std::isfinite(angles[k]) || !std::isfinite(spread[k])) continue;
        const bool retrograde = chart.velocity[k] < 0.0;
        if (graphics_settings.labels) {
            set_color(retrograde ? gs.color_gray : gs.color_on);
            ring_line(angles[k], from, true, spread[k], to, true, retrograde && !graphics_settings.color ? 1 : 0);
            draw_object(k, ring_x(spread[k], glyph, true), ring_y(spread[k], glyph, true));
        } else {
            set_color(gs.object_colours[k]);
        }
        draw_thick_point(ring_x(angles[k], point, true), ring_y(angles[k], point, true));
    }
}

// The sum below + d is positive when the lower neighbour is too near. For d 5, below -2 and above
// 20 the step is -0.98 + 2.55 = 1.57. The split of 0.49 and 0.51, rather than equal halves, lets a
// lone pair pass the minimum gap after a few steps instead of only creeping towards it.
double spread_step(double below, double above, double d) {
    if (below + d > 0.0 && above > d) return 0.49 * below + 0.51 * d;  // crowded below, room above
    if (above < d && below + d < 0.0) return 0.49 * above - 0.51 * d;  // crowded above, room below
    if (below + d > 0.0 && above < d) return (above + below) * 0.5;    // crowded on both sides
    return 0.0;
}

namespace {

// Glyphs that real fonts draw fill their boxes: in the modern style every
// run of glyphs closer than the gap is spread evenly about its middle, the
// runs growing into each other until every neighbour is the gap apart.
void keep_gap(WheelAngles& angles, double gap, const std::array<bool, OBJECT_COUNT>& visible) {
    std::vector<int> order;
    for (int k = 0; k < OBJECT_COUNT; k++)
        if (visible[k]) order.push_back(k);
    const int n = static_cast<int>(order.size());
    if (n < 2) return;
    // All n gaps have to fit on the circle: 40 objects 12 degrees apart would need 480, so the gap
    // drops to 9.
    gap = std::min(gap, 360.0 / n);
    for (int round = 0; round < 4 * n; round++) {
        std::sort(order.begin(), order.end(), [&](int a, int b) { return angles[a] < angles[b]; });
        // Start after the widest gap, so that no run wraps past the start.
        int start = 0;
        double widest = -1;
        for (int i = 0; i < n; i++) {
            double g = normalize_degrees(angles[order[(i + 1) % n]] - angles[order[i]]);
            if (n == 1) g = 360;
            if (g > widest) widest = g, start = (i + 1) % n;
        }
        std::vector<double> unwrapped(n);
        std::vector<int> ring(n);
        for (int i = 0; i < n; i++) {
            ring[i] = order[(start + i) % n];
            // Angles past the wrap get a full turn so that the sequence ascends: after a start of
            // 350, an object at 10 counts as 370.
            unwrapped[i] = angles[ring[i]] + (i > 0 && angles[ring[i]] < angles[ring[0]] ? 360.0 : 0.0);
        }
        bool changed = false;
        for (int i = 0; i < n;) {
            int j = i;
            bool tight = false;
            // The tiny tolerance keeps a gap that was just set, but rounded slightly short, from
            // counting as tight again.
            while (j + 1 < n && unwrapped[j + 1] - unwrapped[j] < gap - 1e-9) {
                tight = true;
                j++;
            }
            if (tight) {
                double mean = 0;
                for (int k = i; k <= j; k++) mean += unwrapped[k];
                mean /= (j - i + 1);
                for (int k = i; k <= j; k++) {
                    // The run stays centred on its mean: 100, 101 and 105 with a gap of 6 have the
                    // mean 102 and become 96, 102 and 108.
                    unwrapped[k] = mean + (k - i - (j - i) / 2.0) * gap;
                    angles[ring[k]] = normalize_degrees(unwrapped[k]);
                }
                changed = true;
            }
            i = j + 1;
        }
        if (!changed) return;
    }
}

}  // namespace

void spread_objects(WheelAngles& angles, double factor, const std::array<int, OBJECT_COUNT>& restrictions) {
    // The gap is measured against the wheel's height: the canvas's, or the
    // round modern wheel's.
    const double across = gs.modern ? 2.0 * wheel_frame.ry : gs.height;
    // A glyph scale of 2 on a height of 512 gives 7 degrees at factor 1. A height of zero gives a
    // gap of 0, for which spread_step moves nothing.
    const double d = across > 0 ? static_cast<double>(gs.glyph_scale) / across * 1792.0 * factor : 0.0;
    std::array<bool, OBJECT_COUNT> visible{};
    for (int k = 0; k < OBJECT_COUNT; k++) visible[k] = object_visible_with(k, restrictions) && std::isfinite(angles[k]);
    bool moved = true;
    for (int pass = 0; pass < 2 * settings.day_divisions && moved; pass++) {
        moved = false;
        for (int i = 0; i < OBJECT_COUNT; i++) {
            if (!visible[i]) continue;
            double above = 10000.0, below = -10000.0;
            for (int j = 0; j < OBJECT_COUNT; j++) {
                if (j == i || !visible[j]) continue;
                double delta = arc_difference(angles[i], angles[j]);
                if (delta > 0.0 && delta < above) above = delta;
                // A difference of exactly 0 counts as below. Of two objects on the same angle with
                // room around them, the first handled therefore moves up by 0.51 d, and the other
                // then sees it above and moves down.
                if (delta <= 0.0 && delta > below) below = delta;
            }
            const double change = spread_step(below, above, d);
            if (change != 0.0) {
                angles[i] = normalize_degrees(angles[i] + change);
                moved = true;
            }
        }
    }
    // Real glyphs fill their boxes: the modern style keeps them further apart.
    if (gs.modern) keep_gap(angles, d * 1.4, visible);
}

void wheel_weights(std::array<double, OBJECT_COUNT>& weight, const std::array<double, CORE_OBJECT_COUNT>& powers,
                   bool use_powers) {
    for (int k = 0; k < OBJECT_COUNT; k++)
        weight[k] = k < CORE_OBJECT_COUNT ? (use_powers ? powers[k] : object_influence[k]) : STAR_POWER;
}

namespace {

// The power of the aspect in cell (row, column) between objects i and j.
double pair_power(int a, int orb, int i, int j, double wi, double wj) {
    double max_orb = allowed_orb(i, j, a);
    // The grid holds orbs in sixtieths of a degree: an orb of 120 against 8 degrees allowed gives
    // 1 - 120 / 480 = 0.75. No allowed orb means no power.
    double closeness = max_orb > 0.0 ? 1.0 - std::abs(orb) / (60.0 * max_orb) : 0.0;
    double p = root_of_product(wi, wj) * closeness * aspect_influence[a];
    if (settings.aspects_parallel) p *= settings.parallel_power;
    return p;
}

int line_skip(int orb, double max_orb, double power) {
    if (graphics_settings.modified_form) {
        if (power <= 0.05) return 20;
        double s = wheel_powers.solid_power / power;
        return s > 20.0 ? 20 : whole(s);
    }
    return max_orb > 0.0 ? whole(std::abs(orb) / max_orb / 15.0) : 0;
}

void add_to_totals(int a, double p) {
    WheelPowers& w = wheel_powers;
    w.total += 2.0 * p;
    if (a == 1) w.conjunction += 2.0 * p;
    if (a >= 4 && a <= 7) w.harmony += 2.0 * p;
    // Tension is gathered as a negative number, so the balance is a plain sum: harmony 6 and
    // tension -4 leave 2.
    if (a == 2 || a == 3 || a == 8 || a == 9) w.tension -= 2.0 * p;
}

}  // namespace

void draw_aspect_lines(const WheelAngles& angles, const std::array<double, OBJECT_COUNT>& weight, double at,
                       bool comparison, const WheelAngles* second, const std::array<double, OBJECT_COUNT>* second_weight) {
    WheelPowers& w = wheel_powers;
    w.conjunction = w.harmony = w.tension = w.total = w.balance = 0.0;
    const bool lines = graphics_settings.influence_curve == 0;
    // The first pass draws and the second adds up, so the totals are filled even when the
    // influence curve replaces the lines.
    for (int pass = 0; pass < 2; pass++) {
        for (int j = OBJECT_LAST; j >= (comparison ? 0 : 1); j--) {
            for (int i = comparison ? OBJECT_LAST : j - 1; i >= 0; i--) {
                // The comparison grid holds second-chart object j against first-chart object i.
                const int a = aspect_grid->code[comparison ? j : i][comparison ? i : j];
                if (a < 1 || a > ASPECT_LAST) continue;
                const int orb = aspect_grid->value[comparison ? j : i][comparison ? i : j];
                if (comparison) {
                    if (!object_visible(i) || !object_visible_with(j, second_chart_restrictions())) continue;
                } else if (!object_visible(i) || !object_visible(j)) {
                    continue;
                }
                // A comparison reads second and second_weight, so the caller has to supply both; a
                // single chart may pass null for them.
                const double wj = comparison ? (*second_weight)[j] : weight[j];
                const double p = pair_power(a, orb, i, j, weight[i], wj);
                if (pass == 1) {
                    if (!comparison && is_cusp_object(i) && is_cusp_object(j)) continue;
                    add_to_totals(a, p);
                    continue;
                }
                if (!lines) continue;
                const double theta_j = comparison ? (*second)[j] : angles[j];
                if (!std::isfinite(angles[i]) || !std::isfinite(theta_j)) continue;
                set_color(gs.aspect_colours[a]);
                ring_line(angles[i], at, true, theta_j, at, true, line_skip(orb, allowed_orb(i, j, a), p));
            }
        }
    }
    w.balance = w.harmony + w.tension;
}

void draw_influence_curve(const ChartPositions& chart, bool biwheel, const ChartPositions* second) {
    const double rest = biwheel ? 0.2 : 0.25;
    set_color(15);
    for (int k = 0; k < 180; k++) {
        double a = wheel_angle(house_position(2.0 * k, chart));
        draw_point(ring_x(a, rest, true), ring_y(a, rest, true));
    }
    const int curve = graphics_settings.influence_curve;
    const int first_aspect = curve == 2 ? 1 : 2;
    const double divisor = biwheel ? 150.0 : 120.0;
    const ChartPositions* charts[2] = {&chart, second};
    const std::array<double, CORE_OBJECT_COUNT>* powers[2] = {&influence_state.power, &influence_state.second_power};
    for (int t = 0; t < 3600; t++) {
        const double x = t * 0.1;
        double sum = 0.0;
        for (int c = 0; c < (biwheel && second ? 2 : 1); c++) {
            for (int j = 1; j <= OBJECT_LAST; j++) {
                if (restrict[j] || is_cusp_object(j)) continue;
                const double delta = arc_distance(x, charts[c]->longitude[j]);
                const double power = j < CORE_OBJECT_COUNT ? (*powers[c])[j] : STAR_POWER;
                for (int a = first_aspect; a <= settings.aspect_count && a <= ASPECT_LAST; a++) {
                    const double orb = allowed_orb(OBJ_SUN, j, a);
                    const double off = std::abs(delta - aspect_angle[a]);
                    if (!(orb > 0.0) || off >= orb) continue;
                    // The closeness factor is 1 at the exact aspect and falls to 0 at the orb
                    // limit: 2 degrees off with 8 allowed leaves 0.75. OBJ_SUN's orb and a fixed
                    // weight of 20 take the place of a second object.
                    double term = (1.0 - off / orb) * aspect_influence[a] * std::sqrt(std::max(0.0, 20.0 * power));
                    if (curve != 2 && (a == 2 || a == 3 || a == 8 || a == 9)) term = -term;
                    sum += term * graphics_settings.curve_scale / divisor;
                }
            }
        }
        // Form 1 swings outwards from the rest circle for a positive sum, form -1 swings inwards,
        // and other forms measure from the centre.
        double r = curve == 1 ? sum + rest : curve == -1 ? rest - sum : sum;
        if (r < 0.0) r = 0.0;
        if (r > 0.6) r = 0.6;
        double a = wheel_angle(house_position(x, chart));
        draw_point(ring_x(a, r, true), ring_y(a, r, true));
    }
}

void draw_wheel_chart() {
    // The width shrinks before set_wheel_frame so that the wheel centres in what is left: 800
    // pixels at unit 1 become 640, with cx 319.
    if (wheel_has_side_bar()) gs.width -= gs.unit * SIDE_BAR_WIDTH;
    const ChartPositions& chart = chart_positions;
    set_wheel_frame(chart);
    WheelPlaces places;
    wheel_places(chart, places);
    draw_wheel_rings(places, chart, 0.65, 0.7, 0.75, 0.8, 0.875);
    WheelAngles spread = places.object;
    spread_objects(spread, 1.0, restrict);
    draw_wheel_objects(spread, places.object, chart, restrict, 0.5, 0.52, 0.56, 0.6);
    if (fill_aspect_grid(0)) {
        const bool powers = settings.relationship <= 0;
        // Powers have to be computed before wheel_weights copies them; with a relationship above 0
        // the object_influence values serve instead.
        if (powers) compute_object_powers();
        std::array<double, OBJECT_COUNT> weight{};
        wheel_weights(weight, influence_state.power, powers);
        if (graphics_settings.influence_curve) draw_influence_curve(chart, false, nullptr);
        // Called after the influence curve too: it then draws no lines but still fills the totals.
        draw_aspect_lines(places.object, weight, 0.48, false, nullptr, nullptr);
    }
    draw_side_bar();
}
