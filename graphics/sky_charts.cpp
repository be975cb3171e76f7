// The local horizon (rectangular and polar), the space chart and the
// dispositor chart.
#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/angles.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "astro/records_adapter.h"
#include "charts/horizon_charts.h"
#include "core/graphics_settings.h"
#include "core/numbers.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "graphics/chart_objects.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_charts.h"
#include "graphics/graphic_grids.h"

namespace {

DrawingState& gs = drawing_state;

// Margin in pixels between canvas edge and frame. It grows with the glyph scale but never drops
// below 12: scale 1 gives 6, which is raised to 12, scale 2 gives 12 as it stands, and scale 3
// gives 18.
int chart_margin() {
    const int m = 6 * gs.glyph_scale;
    return m <= 10 ? 12 : m;
}

// The 30 test must come before the 10 test, as a multiple of 30 passes both: 60 gives 5, 40 gives
// 3, 45 gives 2. Callers multiply the result by gs.unit to get pixels.
int tick_length(int degrees) { return degrees % 30 == 0 ? 5 : degrees % 10 == 0 ? 3 : 2; }

// Horizon place (azimuth from the east through north, altitude) of an
// equatorial position in degrees.
HorizonPlace horizon_of(double ra, double dec, double midheaven_ra, double phi) {
    // The point at the midheaven's right ascension gets 90 here whatever the sidereal time, so
    // later steps need no further time correction.
    double hour = to_radians(normalize_degrees(90.0 - ra + midheaven_ra)), d = to_radians(dec);
    HorizonPlace place;
    // ecliptic_to_equatorial serves as a plain rotation by the colatitude, changing both radian
    // values in place. With horizon_extra set the rotation is skipped, so altitude is then simply
    // the declination.
    if (!settings.horizon_extra) ecliptic_to_equatorial(&hour, &d, HALF_PI - phi);
    // Subtracting from 360 reverses the direction of counting. A point on the midheaven's meridian
    // at hour 90 comes out at azimuth 270, which is south.
    place.azimuth = normalize_degrees(360.0 - to_degrees(hour));
    place.altitude = to_degrees(d);
    return place;
}

const char* compass_letter(int azimuth) {
    static const int name_of_quarter[4] = {1, 0, 3, 2};  // east, north, west, south
    // The buffer is shared by all calls, so a returned pointer is good only until the next call.
    // Draw or copy the letter at once.
    static char letter[2];
    // The remainder by 4 lets 360 wrap to the same letter as 0. The azimuth must not be negative,
    // or the index would be too.
    letter[0] = compass_name[name_of_quarter[(azimuth / 90) % 4]][0];
    letter[1] = 0;
    return letter;
}

double chart_latitude() { return to_radians(packed_to_decimal(chart_current.latitude)); }

// The dispositor of object k by the sign, the house or the house cusp.
int dispositor(int k, int column) {
    const ChartPositions& c = chart_positions;
    if (column == 0) return ruler_of_sign(sign_of_longitude(c.longitude[k]));
    // The house number is used directly as a sign number: an object in house 4 gets the ruler of
    // sign 4, whatever sign is on the cusp.
    if (column == 1) return ruler_of_sign(object_house(c, k));
    return ruler_of_sign(sign_of_longitude(c.cusp[object_house(c, k)]));
}

// Draws an arrow between two glyph centres in the current colour, pulled in by 8 glyph steps at
// both ends so that it doesn't run through the glyphs. At scale 1, an arrow from (0,0) to (100,0)
// has its shaft from x = 8 to x = 92.
void draw_arrow(int x1, int y1, int x2, int y2) {
    const double theta = angle_of(x2 - x1, y2 - y1);
    const double r = 8.0 * gs.glyph_scale, barb = 4.5 * gs.glyph_scale;
    const int tx = x2 - whole(r * std::cos(theta)), ty = y2 - whole(r * std::sin(theta));
    draw_line(x1 + whole(r * std::cos(theta)), y1 + whole(r * std::sin(theta)), tx, ty, 0);
    // The barbs turn 135 degrees either way from the direction of travel, so they point back from
    // the tip.
    for (double turn : {-135.0, 135.0}) {
        const double a = theta + to_radians(turn);
        draw_line(tx, ty, tx + whole(barb * std::cos(a)), ty + whole(barb * std::sin(a)), 0);
    }
}

// The radius of 7 steps stays within the 8 steps that draw_arrow leaves free, so circles and
// arrowheads don't overlap. The caller sets the colour.
void circle_around(int x, int y) {
    const int r = 7 * gs.glyph_scale;
    draw_ellipse(x - r, y - r, x + r, y + r);
}

}  // namespace

// Unrolls the sky into a rectangle, azimuth across and altitude up. The frame and scales go first,
// then the ecliptic and equator as dots, then the objects on top. Points pass through x_of and
// y_of, while the tick loops repeat the same scale in integers, so change both together.
void draw_horizon_chart() {
    const int m = chart_margin();
    const int left = m, top = m, right = gs.width - m - 1, bottom = gs.height - m - 1;
    const int u = gs.unit;
    auto x_of = [&](double azimuth) { return left + whole(azimuth / 360.0 * (right - left)); };
    // Altitude 90 falls on the top edge, 0 halfway down and -90 on the bottom edge, since pixel
    // rows grow downward.
    auto y_of = [&](double altitude) { return top + whole((90.0 - altitude) / 180.0 * (bottom - top)); };
    set_color(gs.color_lite);
    // Here a counts degrees down from the zenith, so the tick at a = 90 lies on the horizon.
    for (int a = 5; a <= 175; a += 5) {
        const int t = tick_length(a) * u, y = top + a * (bottom - top) / 180;
        draw_line(left, y, left + t, y, 0);
        draw_line(right - t, y, right, y, 0);
    }
    for (int a = 5; a < 360; a += 5) {
        const int t = tick_length(a) * u, x = left + a * (right - left) / 360;
        draw_line(x, top, x, top + t, 0);
        draw_line(x, bottom - t, x, bottom, 0);
    }
    // East is lettered at both ends, because azimuths 0 and 360 are the left and right edges of
    // the same sky.
    for (int a = 0; a <= 360; a += 90) draw_text(compass_letter(a), x_of(a), top - 2 * u, TEXT_BASE);
    set_color(gs.color_gray);
    for (int a = 90; a <= 270; a += 90) draw_line(x_of(a), top, x_of(a), bottom, 1);
    set_color(gs.color_on);
    draw_box(left, top, right, bottom, u, u);
    draw_line(left, y_of(0.0), right, y_of(0.0), 1);

    const double mc = horizon_midheaven_ra(), phi = chart_latitude();
    // Steps of 2 degrees, so 180 rounds cover the full circle.
    for (int k = 0; k < 180; k++) {
        if (!settings.horizon_extra) {
            // A point of the ecliptic at longitude 2k and latitude 0 is first turned into right
            // ascension and declination, since horizon_of expects equatorial input. With
            // horizon_extra set this curve is left out.
            double ra = to_radians(2.0 * k), dec = 0.0;
            ecliptic_to_equatorial(&ra, &dec, FIXED_OBLIQUITY);
            HorizonPlace p = horizon_of(to_degrees(ra), to_degrees(dec), mc, phi);
            set_color(7);
            draw_point(x_of(p.azimuth), y_of(p.altitude));
        }
        // The same angle taken as a right ascension with declination 0 traces the equator.
        HorizonPlace p = horizon_of(2.0 * k, 0.0, mc, phi);
        // Right ascensions 0 and 180 have colours of their own. Since 2k is even, the test for 15
        // succeeds every 30 degrees, at k = 15, 30 and so on.
        set_color(k == 0 ? 9 : k == 90 ? 10 : (2 * k) % 15 == 0 ? 15 : 8);
        draw_point(x_of(p.azimuth), y_of(p.altitude));
    }
    std::vector<PlacedPoint> points;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        // The midheaven is plotted even when it is not visible by the settings, unless it is the
        // centre object.
        if (!object_visible(k) && !(k == OBJ_MIDHEAVEN && k != settings.center_object)) continue;
        HorizonPlace p = horizon_place(k, mc, phi);
        points.push_back({k, x_of(p.azimuth), y_of(p.altitude)});
    }
    draw_glyphs_below(points, graphics_settings.modified_form != 0);
}

// Draws the sky as a disc: distance from the centre is the zenith distance, with the horizon as
// the inner ellipse at 90 degrees. The modified form turns the sphere by a right angle first,
// which puts a point of the horizon in the centre.
void draw_polar_horizon_chart() {
    const int m = chart_margin(), u = gs.unit;
    const int w = gs.width - 2 * m - 1, h = gs.height - 2 * m - 1;
    const int cx = (gs.width - 1) / 2, cy = (gs.height - 1) / 2;
    // The horizon ellipse takes 5/9 of the half size, so the frame edge lies at 90 * 9/5 = 162
    // degrees from the centre along the axes.
    const double rx = (w / 2.0) * 5.0 / 9.0, ry = (h / 2.0) * 5.0 / 9.0;
    const int right = gs.width - m - 1, bottom = gs.height - m - 1;
    set_color(gs.color_gray);
    draw_line(cx, m, cx, bottom, 1);
    draw_line(m, cy, right, cy, 1);
    set_color(gs.color_lite);
    for (int k = -160; k <= 160; k += 5) {
        const int t = tick_length(std::abs(k)) * u;
        // The divisor 324 is twice 162, which matches the 5/9 above. At k = 90 the offset is h *
        // 90 / 324 = 5h/18, exactly ry.
        const int y = cy + k * h / 324, x = cx + k * w / 324;
        draw_line(cx - t, y, cx + t, y, 0);
        draw_line(x, cy - t, x, cy + t, 0);
    }
    const bool modified = graphics_settings.modified_form != 0;
    draw_text(modified ? "Z" : "N", cx, m - 2 * u, TEXT_BASE);
    draw_text("E", m / 2, cy + 2 * u, 0);
    draw_text("W", (gs.width + gs.width - m - 1) / 2, cy + 2 * u, 0);
    if (!graphics_settings.sidebar) draw_text(modified ? "N" : "S", cx, gs.height - 3 * u, TEXT_BASE);
    set_color(gs.color_on);
    draw_box(m, m, right, bottom, u, u);
    draw_ellipse(cx - whole(rx), cy - whole(ry), cx + whole(rx),
                 cy + whole(ry));
    // Draws a radial tick centred on the ring at f times the horizon ellipse, reaching t pixels to
    // either side.
    auto tick_across = [&](double a, double f, int t) {
        const double c = std::cos(to_radians(a)), s = std::sin(to_radians(a));
        draw_line(cx + whole(c * (f * rx - t)), cy + whole(s * (f * ry - t)),
                  cx + whole(c * (f * rx + t)), cy + whole(s * (f * ry + t)), 0);
    };
    for (int a = 0; a < 360; a += 5) tick_across(a, 1.0, tick_length(a) * u);
    for (int a = 0; a < 360; a++) {
        // Twice the horizon radius stands for 180 degrees from the centre. That is 10/9 of the
        // half size, so the ring leaves the frame at the sides and the test below keeps just its
        // arcs in the corners.
        const int x = cx + whole(std::cos(to_radians(a)) * 2.0 * rx);
        const int y = cy + whole(std::sin(to_radians(a)) * 2.0 * ry);
        if (x > m && x < right && y > m && y < bottom) draw_point(x, y);
    }
    // The four runs cover those corner arcs. At 30 degrees cos gives 0.866 * 10/9 = 0.96 of the
    // half width, still inside, while 25 degrees would give 1.007.
    for (int start : {30, 120, 210, 300})
        for (int a = start; a <= start + 30; a += 5) tick_across(a, 2.0, (tick_length(a) - (a % 10 ? 1 : 2)) * u);

    const double mc = horizon_midheaven_ra(), phi = chart_latitude();
    std::vector<PlacedPoint> points;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        if (!object_visible(k) || k == OBJ_MIDHEAVEN) continue;
        double ra, dec;
        sky_of_stored(chart_positions.longitude[k], chart_positions.latitude[k], &ra, &dec);
        HorizonPlace p = horizon_of(to_degrees(ra), to_degrees(dec), mc, phi);
        double z = 90.0 - p.altitude;
        if (modified) {
            double a = to_radians(p.azimuth), alt = to_radians(p.altitude);
            ecliptic_to_equatorial(&a, &alt, HALF_PI);
            p.azimuth = to_degrees(a);
            // After the turn, latitude -90 becomes the centre, so z again runs from 0 to 180 like
            // the zenith distance it replaces.
            z = to_degrees(alt) + 90.0;
        }
        // The half turn puts azimuth 0, east, on the left and north at the top, as the sky looks
        // to someone facing up.
        const double theta = to_radians(p.azimuth + 180.0);
        const int x = cx + whole(std::cos(theta) * (z / 90.0) * rx + 0.5);
        const int y = cy + whole(std::sin(theta) * (z / 90.0) * ry + 0.5);
        // Places far from the centre can fall off the canvas. They are dropped, not moved to the
        // edge, where they would show a false position.
        if (x < m || x >= gs.width || y < 0 || y >= gs.height) continue;
        points.push_back({k, x, y});
    }
    draw_glyphs_below(points, true);
}

// Plots the objects' stored space_x and space_y around the middle of the canvas, over twelve
// spokes 30 degrees apart. Nothing is projected here; positions are just scaled and those out of
// range left out.
void draw_space_chart() {
    const int cx = gs.width / 2, cy = gs.height / 2;
    const int margin = std::max(graphics_settings.sidebar ? 12 : 0, 6 * gs.glyph_scale);
    const int ratio = gs.unit > 0 ? gs.glyph_scale / gs.unit : 1;
    // A larger glyph scale relative to the unit zooms in: ratio 1 shows 90 units from the centre
    // to the margin, 2 shows 30, 3 shows 6 and more shows 1.
    const double range = ratio <= 1 ? 90.0 : ratio == 2 ? 30.0 : ratio == 3 ? 6.0 : 1.0;
    // The axes are scaled separately, so a canvas that isn't square stretches the chart. With cx =
    // 400, margin 6 and range 90, one unit is about 4.4 pixels across.
    const double sx = (cx - margin) / range, sy = (cy - margin) / range;
    set_color(gs.color_gray);
    for (int s = 0; s < 12; s++) {
        const double a = to_radians(30.0 * s);
        draw_line(cx, cy, cx + whole(std::cos(a) * (cx - margin)),
                  cy + whole(std::sin(a) * (cy - margin)), 1);
    }
    std::vector<PlacedPoint> points;
    for (int k = 0; k <= OBJ_URANIAN_LAST; k++) {
        if (!object_visible(k)) continue;
        // A NaN would pass both range tests below, since comparisons with it are false, so it is
        // turned into 0 first.
        const double x = finite_or_zero(chart_positions.space_x[k]), y = finite_or_zero(chart_positions.space_y[k]);
        if (std::abs(x) > range || std::abs(y) > range) continue;
        points.push_back({k, cx + whole(x * sx), cy + whole(y * sy)});
    }
    draw_glyphs_below(points, graphics_settings.modified_form != 0);
}

// Draws three columns, one for each way of finding a dispositor, with the hierarchy above and the
// wheel below. It changes the global restrict and recasts the chart, so the closing restore and
// recast must be reached on any path added here.
void draw_dispositor_chart() {
    // Every ruling object takes part, restricted or not, for this drawing.
    const std::array<int, OBJECT_COUNT> kept = restrict;
    std::array<bool, CORE_OBJECT_COUNT> ruling{};
    for (int s = 1; s <= SIGN_LAST; s++) {
        const int r = sign_ruler[s];
        // Rulers outside 1 to OBJ_URANIAN_LAST are ignored. Flags rather than a list mean that a
        // ruler of two signs still appears once.
        if (r >= 1 && r <= OBJ_URANIAN_LAST) ruling[r] = true;
    }
    for (int k = 1; k <= OBJ_URANIAN_LAST; k++)
        if (ruling[k]) restrict[k] = 0;
    // The recast has to follow the change to restrict, and the powers have to follow the recast,
    // because the levels read below must include the newly admitted rulers.
    cast_chart();
    compute_object_powers();

    const int cw = gs.width / 3, rh = gs.height / 2, u = gs.unit;
    std::vector<int> rulers;
    for (int k = 1; k <= OBJ_URANIAN_LAST; k++)
        if (ruling[k]) rulers.push_back(k);
    const int n = static_cast<int>(rulers.size());
    std::array<int, CORE_OBJECT_COUNT> wheel_dx{}, wheel_dy{};
    // The first ruler stands at the left and the rest follow at equal steps: ten rulers are 36
    // degrees apart. The offsets are from a wheel's centre, so all three columns share them.
    double angle = 180.0;
    for (int k : rulers) {
        wheel_dx[k] = whole(std::cos(to_radians(angle)) * cw * 0.4);
        wheel_dy[k] = whole(std::sin(to_radians(angle)) * rh * 0.35);
        angle -= 360.0 / (n > 0 ? n : 1);
    }
    // The order must match the column numbers that dispositor() takes.
    const std::array<int, CORE_OBJECT_COUNT>* levels[3] = {&influence_state.level_sign, &influence_state.level_house,
                                                           &influence_state.level_cusp};
    const bool modified = graphics_settings.modified_form != 0;
    for (int column = 0; column < 3; column++) {
        const int centre = column * cw + cw / 2;
        const auto& level = *levels[column];
        int deepest = 1, widest = 1;
        std::array<int, CORE_OBJECT_COUNT + 1> on_level{};
        for (int k : rulers) {
            // Clamping keeps the index inside on_level and counts anything below 1 as the top row.
            const int l = std::clamp(level[k], 1, CORE_OBJECT_COUNT);
            deepest = std::max(deepest, l);
            widest = std::max(widest, ++on_level[l]);
        }
        const int s = cw / widest;
        std::array<int, CORE_OBJECT_COUNT> hx{}, hy{};
        std::array<int, CORE_OBJECT_COUNT + 1> placed{};
        for (int k : rulers) {
            const int l = std::clamp(level[k], 1, CORE_OBJECT_COUNT);
            // Centres each level in its share of the height. With rh = 300 and three levels, the
            // rows fall at 50, 150 and 250.
            hy[k] = ((2 * l - 1) * rh) / (2 * deepest);
            // Centres the row on the column. Three objects spaced s apart start at centre - s, and
            // placed then moves them on to centre and centre + s.
            hx[k] = centre + ((1 - on_level[l]) * s) / 2 + placed[l]++ * s;
        }
        for (int row = 0; row < 2; row++) {
            set_color(gs.color_lite);
            draw_text(string_printf("%s dispositor %s.", column == 0 ? "Sign" : "House", row == 0 ? "hierarchy" : "wheel"),
                      centre, row * rh + 3 * u, TEXT_TOP);
        }
        for (int k : rulers) {
            const int d = dispositor(k, column);
            // The range test comes first because d indexes ruling and, further on, the position
            // arrays.
            const bool to_ruler = d >= 1 && d <= OBJ_URANIAN_LAST && ruling[d];
            const int l = level[k];
            // The hierarchy.
            draw_object(k, hx[k], hy[k]);
            // An object that is its own dispositor needs no arrow. The colour chosen in these
            // branches is also the one used for the circle below.
            if (d == k) {
                set_color(gs.color_on);
            } else if (l >= 2 && to_ruler) {
                set_color(gs.object_colours[k]);
                draw_arrow(hx[k], hy[k], hx[d], hy[d]);
            } else if (to_ruler) {
                // On the top level an arrow is drawn if the two are less than one and a half
                // spacings apart. With s = 40 the limit is 60, so neighbours at 40 are joined and
                // objects 80 apart are not.
                if (std::abs(hx[k] - hx[d]) < 3 * s / 2) {
                    set_color(gs.color_on);
                    draw_arrow(hx[k], hy[k], hx[d], hy[d]);
                }
                set_color(gs.color_gray);
            }
            if (!modified && l <= 1) circle_around(hx[k], hy[k]);
            // The wheel.
            const int wx = centre + wheel_dx[k], wy = rh + rh / 2 + wheel_dy[k];
            draw_object(k, wx, wy);
            if (d != k && to_ruler) {
                set_color(l >= 2 ? gs.object_colours[k] : gs.color_on);
                draw_arrow(wx, wy, centre + wheel_dx[d], rh + rh / 2 + wheel_dy[d]);
            }
            if (!modified && (d == k || l <= 1)) {
                set_color(d == k ? gs.color_on : gs.color_gray);
                circle_around(wx, wy);
            }
        }
    }
    if (graphics_settings.border) {
        set_color(gs.color_lite);
        fill_box(cw, 0, cw + u - 1, gs.height - 1);
        fill_box(2 * cw, 0, 2 * cw + u - 1, gs.height - 1);
        fill_box(0, rh, gs.width - 1, rh + u - 1);
    }
    // The restrictions go back before the recast, so the global positions match the user's own
    // settings again when this returns.
    restrict = kept;
    cast_chart();
}
