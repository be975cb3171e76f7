/*
 * Draws world maps, sky maps and globes by walking outline paths one degree at a time, and draws a
 * planetary grid of two solids. draw_map sets up a Walk with the kind of map, its rotation and its
 * radii; draw_regions or draw_constellations then sets a start and feeds commands to Walk::step,
 * which places points through FlatMap or project_globe_point. The chart's objects are added
 * afterwards in matching coordinates. The outline tables and the read position of next_map_region
 * are shared state that reset_world_map clears.
 */
#include "graphics/world_map.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "astro/angles.h"
#include "astro/positions.h"
#include "astro/records_adapter.h"
#include "core/graphics_settings.h"
#include "core/records.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "graphics/chart_objects.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_charts.h"
#include "graphics/outline_tables.h"

MapOutlines map_outlines;

namespace {

DrawingState& gs = drawing_state;

// The read position of next_map_region.
int region_position = 0;

// Steps of one command are limited to a few turns of the sphere, so that a
// count in a table cannot make a walk run on without end.
constexpr int MAX_STEPS = 1080;

int x_degree_in_range(int f) {
    f %= 360;
    return f < 0 ? f + 360 : f;
}

int positive_mod(int a, int m) {
    int r = a % m;
    return r < 0 ? r + m : r;
}

// Half width of the elliptic map's row at colatitude i, in pixels.
int ellipse_half_width(int i) {
    const long long g = gs.glyph_scale;
    long long d = 8100 - static_cast<long long>(i - 91) * (i - 91);
    // Row 91 is the widest, with half width 180 g. For colatitude 0 the value would be 8100 -
    // 8281, so it is held at 0 before the root.
    if (d < 0) d = 0;
    return static_cast<int>(std::sqrt(static_cast<double>(4 * g * g * d)) + 0.5);
}

// Where the flat maps put the grid point (f, i).
struct FlatMap {
    bool elliptic;
    void place(int f, int i, int* x, int* y) const {
        const int g = gs.glyph_scale;
        if (elliptic) {
            // Distances from the middle column shrink with the row: at the widest row s is 180 g
            // and f lands on g f, as on the plain map, while at colatitude 1 s is 0 and every f
            // falls on the middle.
            int s = ellipse_half_width(i);
            *x = 180 * g + s * (f - 180) / 180;
        } else {
            *x = g * f;
        }
        *y = g * (i - 1);
    }
};

// One walk across the grid: the current point, the previous one, whether
// the previous point was drawn, and the box of the drawn points.
struct Walk {
    bool sky = false;
    bool globe = false;
    FlatMap flat{false};
    // For flat maps the caller adds the rotation to the x-degree itself; on globes
    // project_globe_point applies it.
    int rotation = 0;
    int cx = 0, cy = 0, rx = 0, ry = 0;
    int f = 0, i = 0;          // grid point (x-degree 0..359, colatitude)
    int m = 0, n = 0;          // unwrapped sky position of the walk
    int px = 0, py = 0;        // the previous point on the canvas
    bool drawn = false;        // the previous point is visible (globes)
    bool stopped = false;      // the walk left the grid
    // Kept in unwrapped m and n, so a figure that crosses x-degree 0 still has one narrow box for
    // its label.
    int min_m = 0, max_m = 0, min_n = 0, max_n = 0;

    void note_box() {
        if (m < min_m) min_m = m;
        if (m > max_m) max_m = m;
        if (n < min_n) min_n = n;
        if (n > max_n) max_n = n;
    }

    void begin(int start_f, int start_i) {
        f = x_degree_in_range(start_f);
        i = start_i;
        min_m = max_m = m;
        min_n = max_n = n;
        stopped = i < 0 || i > 180;
        if (stopped) return;
        if (globe) {
            drawn = !project_globe_point(f, i, &px, &py, cx, cy, rx, ry, rotation);
        } else {
            flat.place(f, i, &px, &py);
            drawn = true;
        }
    }

    // One step of (df, di); `blank` moves without drawing.
    void step(int df, int di, bool blank) {
        if (stopped) return;
        int new_i = i + di;
        if (new_i < 0 || new_i > 180) {
            // A walk does not go over a pole: once a step would leave colatitudes 0..180, this and
            // later steps do nothing until the next begin.
            stopped = true;
            return;
        }
        int old_f = f;
        f = x_degree_in_range(f + df);
        i = new_i;
        m += df;
        n += di;
        if (!blank) note_box();
        if (globe) {
            int x, y;
            bool hidden = project_globe_point(f, i, &x, &y, cx, cy, rx, ry, rotation);
            // Both ends must be visible, so an outline breaks off at the globe's edge. The point
            // is remembered even when hidden or blank, because the next segment starts there.
            if (!hidden && drawn && !blank) draw_line(px, py, x, y, 0);
            px = x;
            py = y;
            drawn = !hidden;
            return;
        }
        // No segment crosses the seam of the flat map.
        if (std::abs(f - old_f) > 180) old_f = f;
        // After a step from 359 to 0, old_f has become 0, so both ends lie on the new side and no
        // line runs across the whole map.
        int x1, y1, x2, y2;
        flat.place(old_f, i - di, &x1, &y1);
        flat.place(f, i, &x2, &y2);
        if (!blank) draw_line(x1, y1, x2, y2, 0);
    }
};

// "+006+50": longitude west and latitude north in whole degrees.
bool read_start(const char* start, int* west, int* north) {
    const std::string s = start ? start : "";
    // Places 0 and 4 hold the signs, so "-010-05" gives west -10 and north -5. A null or short
    // string fails here, before any digit is read.
    if (s.size() < 7 || (s[0] != '+' && s[0] != '-') || (s[4] != '+' && s[4] != '-')) return false;
    for (int k : {1, 2, 3, 5, 6})
        if (s[k] < '0' || s[k] > '9') return false;
    *west = ((s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0')) * (s[0] == '-' ? -1 : 1);
    *north = ((s[5] - '0') * 10 + (s[6] - '0')) * (s[4] == '-' ? -1 : 1);
    return true;
}

void region_step(Walk& w, char letter) {
    switch (letter) {
        case 'U': w.step(0, -1, false); break;
        case 'D': w.step(0, 1, false); break;
        case 'L': w.step(-1, 0, false); break;
        case 'R': w.step(1, 0, false); break;
        case 'H': w.step(-1, -1, false); break;
        case 'E': w.step(1, -1, false); break;
        case 'G': w.step(-1, 1, false); break;
        case 'F': w.step(1, 1, false); break;
        default: break;  // not a step
    }
}

int region_colour(const std::string& label) {
    const int mode = gs.chart_mode;
    if (mode == 9) return gs.color_on;
    if (mode == 12 && graphics_settings.modified_form) return gs.color_gray;
    int digit = label.empty() ? 0 : label[0] - '0';
    if (digit >= 1 && digit <= 7) return gs.rainbow_colours[digit];
    return gs.main_colours[7];
}

// The sky maps whose lines and labels are dimmed under the chart's objects.
bool sky_dimmed() {
    const int mode = gs.chart_mode;
    return graphics_settings.modified_form && (mode == 12 || (mode == 11 && !graphics_settings.mollweide));
}

void draw_regions(Walk& w) {
    std::string label, start, path;
    // The call that returns 0 also rewinds the table, so the next drawing begins with the first
    // region.
    while (next_map_region(label, start, path)) {
        int west = 0, north = 0;
        if (!read_start(start.c_str(), &west, &north)) continue;
        set_color(region_colour(label));
        // With no rotation, a start at west 6 and north 50 becomes f 174 on a globe or 175 on a
        // flat map, with colatitude 40.
        int f = w.globe ? 180 - west : 181 + w.rotation - west;
        w.begin(f, 90 - north);
        for (char c : path) region_step(w, c);
    }
}

// One command of a constellation walk; returns the characters it used.
std::size_t figure_command(Walk& w, const char* text, bool blank) {
    const char c = text[0];
    std::size_t used = 1;
    int count = 1;
    if (c == 'u' || c == 'd' || c == 'l' || c == 'r') {
        long digits = 0;
        bool any = false;
        while (text[used] >= '0' && text[used] <= '9') {
            // Digits past the limit are read but not added, so the number cannot overflow: it
            // stays below 10800 and is then cut to MAX_STEPS. A count of 0 becomes 1.
            if (digits < MAX_STEPS) digits = digits * 10 + (text[used] - '0');
            used++;
            any = true;
        }
        count = any ? static_cast<int>(digits < 1 ? 1 : digits > MAX_STEPS ? MAX_STEPS : digits) : 1;
    }
    int df = 0, di = 0;
    switch (c) {
        // Capital letters run to the next grid line, and lines of n lie every 10: from 47, U takes
        // 7 steps to 40 and D takes 3 to 50; from 40, U goes a full 10 to 30.
        case 'U': di = -1; count = positive_mod(w.n - 1, 10) + 1; break;
        case 'D': di = 1; count = 10 - positive_mod(w.n, 10); break;
        // Lines of m lie every 15: from 40, L takes 10 steps to 30 and R takes 5 to 45. The 600
        // within the sums is a multiple of 15 and does not shift the lines.
        case 'L': df = -1; count = positive_mod(w.m + 599, 15) + 1; break;
        case 'R': df = 1; count = 15 - positive_mod(w.m + 600, 15); break;
        case 'u': di = -1; break;
        case 'd': di = 1; break;
        case 'l': df = -1; break;
        case 'r': df = 1; break;
        default:
            show_error("Bad draw.");
            return used;
    }
    for (int k = 0; k < count && !w.stopped; k++) w.step(df, di, blank);
    return used;
}

// The label digit at `text` (1..9), 5 for anything else.
int label_digit(char c) { return c >= '1' && c <= '9' ? c - '0' : 5; }

void draw_figure_label(const Walk& w, int index, const char* text) {
    if (!graphics_settings.sidebar) return;
    // The digit picks one of nine positions across the box: for a box from 100 to 140, 1 gives
    // 100, 5 gives 120 and 9 gives 140.
    int ml = w.min_m + ((w.max_m - w.min_m) * (label_digit(text[0]) - 1)) / 8;
    int nl = w.min_n + ((w.max_n - w.min_n) * (label_digit(text[1]) - 1)) / 8;
    if (ml < 0) ml += 360;
    if (ml > 360) ml -= 360;
    int x, y;
    if (w.globe) {
        if (project_globe_point(ml, nl, &x, &y, w.cx, w.cy, w.rx, w.ry, w.rotation)) return;
    } else {
        int t = ml + w.rotation;
        if (t > 360) t -= 360;
        const int g = gs.glyph_scale;
        x = w.flat.elliptic ? 180 * g + ellipse_half_width(nl) * (t - 180) / 180 : g * t;
        y = g * nl;
    }
    set_color(sky_dimmed() ? gs.color_gray : gs.main_colours[5]);
    if (index <= CONSTELLATION_COUNT) draw_text(constellation_table[index].abbrev, x, y, 0);
}

void draw_constellations(Walk& w) {
    const MapOutlines& t = map_outlines;
    for (int index = 1; t.figures && index <= t.figure_count; index++) {
        const char* text = t.figures[index];
        const std::string s = text ? text : "";
        // The first nine characters are a fixed head: two label digits, two digits of hours and
        // two of degrees in right ascension, then a sign and two digits of declination. The
        // commands follow.
        if (s.size() < 9) continue;
        bool digits = true;
        for (int k : {2, 3, 4, 5, 7, 8})
            if (s[k] < '0' || s[k] > '9') digits = false;
        if (!digits || (s[6] != '+' && s[6] != '-')) continue;
        set_color(sky_dimmed() ? gs.main_colours[7] : gs.rainbow_colours[6]);
        int ra = ((s[2] - '0') * 10 + (s[3] - '0')) * 15 + (s[4] - '0') * 10 + (s[5] - '0');
        int dec = ((s[7] - '0') * 10 + (s[8] - '0')) * (s[6] == '-' ? -1 : 1);
        // Right ascension grows leftwards: 05 hours and 10 degrees give ra 85, so m is 275.
        w.m = 360 - ra;
        w.n = 90 - dec;
        w.begin(w.globe ? w.m : w.rotation + w.m, w.n);
        for (std::size_t k = 9; k < s.size() && !w.stopped;) {
            // A b makes the one command after it blank; a b at the very end is ignored.
            bool blank = s[k] == 'b';
            if (blank && ++k >= s.size()) break;
            k += figure_command(w, s.c_str() + k, blank);
        }
        draw_figure_label(w, index, text);
    }
}

void draw_star_grid(int rotation) {
    const int g = gs.glyph_scale;
    for (int pd = 5; pd <= 175; pd += 5)
        for (int xd = 5; xd <= 360; xd += 5) {
            int t = rotation + xd;
            if (t > 360) t -= 360;
            set_color(xd % 15 == 0 && pd % 10 == 0 ? gs.color_on : gs.color_gray);
            draw_point(g * t, g * pd);
        }
}

// The outline of the elliptic map, edge by edge down each half.
void draw_ellipse_outline() {
    const int g = gs.glyph_scale;
    for (int p : {-1, 1}) {
        int previous = 0;
        // Here i counts degrees from the equator. Starting at 89 with a previous width of 0 closes
        // the outline at the pole, and at i 0 the half width reaches 180 g.
        for (int i = 89; i >= 0; i--) {
            int fi = static_cast<int>(std::sqrt(4.0 * g * g * (8100 - i * i)) + 0.5);
            for (int side : {-1, 1}) {
                int right = side == 1 ? 1 : 0, south = p == 1 ? 1 : 0;
                draw_line(180 * g + side * previous - right, g * (p * (i + 1) + 90) - south,
                          180 * g + side * fi - right, g * (p * i + 90) - south, 0);
            }
            previous = fi;
        }
    }
}

// The chart's objects where they stand: on the sky by right ascension and
// declination, on the earth over the place where they culminate.
void draw_map_objects(const Walk& w) {
    std::vector<PlacedPoint> points;
    double ra[OBJECT_COUNT] = {}, dec[OBJECT_COUNT] = {};
    for (int k = 1; k <= OBJECT_LAST; k++)
        sky_of_stored(chart_positions.longitude[k], chart_positions.latitude[k], &ra[k], &dec[k]);
    const double v = w.sky ? 180.0 - (w.globe ? 0 : w.rotation) : packed_to_decimal(chart_main.longitude);
    const int g = gs.glyph_scale;
    for (int k = 1; k <= OBJECT_LAST; k++) {
        if (!object_visible(k)) continue;
        double h = w.sky ? ra[k] : ra[OBJ_MIDHEAVEN] - ra[k];
        // On a flat sky map this comes to rotation - ra, matching the constellations. On the earth
        // an object at the Midheaven has h 0 and lands at 180 less the chart's longitude, the same
        // form that draw_regions uses on the globe.
        double f = normalize_degrees(180.0 - to_degrees(h) - v);
        double i = 90.0 - to_degrees(dec[k]);
        int x, y;
        if (w.globe) {
            if (project_globe_point(f, i, &x, &y, w.cx, w.cy, w.rx, w.ry, w.rotation)) continue;
        } else {
            x = static_cast<int>(g * f);
            y = static_cast<int>(g * i);
        }
        points.push_back({k, x, y});
    }
    draw_glyphs_below(points, true, true);
}

}  // namespace

int project_globe_point(double x_degree, double colatitude, int* x, int* y, int cx, int cy, int rx, int ry,
                        int rotation) {
    // Mode 12 looks at the sphere from the side; other modes look along the axis at one pole. The
    // point is stored even when the result says hidden, since Walk::step keeps it.
    if (gs.chart_mode == 12) {
        double lambda = normalize_degrees(rotation + x_degree);
        double i = colatitude;
        const double tilt = graphics_settings.globe_tilt;
        if (tilt != 0.0) {
            double lon = to_radians(lambda), lat = to_radians(90.0 - i);
            ecliptic_to_equatorial(&lon, &lat, to_radians(tilt));
            lambda = normalize_degrees(to_degrees(lon));
            i = 90.0 - to_degrees(lat);
        }
        const double si = std::sin(to_radians(i)), ci = std::cos(to_radians(i));
        *x = cx + static_cast<int>(-0.5 - rx * si * std::cos(to_radians(lambda)));
        *y = cy + static_cast<int>(-0.5 - ry * ci);
        // A lambda of 0 is the left edge, 90 the middle and 180 the right edge; beyond that the
        // point is on the far side.
        return lambda > 180.0;
    }
    const bool below = graphics_settings.modified_form != 0;
    // Seen from the opposite pole the degrees run the other way round, so one angle is the mirror
    // of the other.
    const double a = to_radians(below ? rotation + 90.0 + x_degree : 270.0 - rotation - x_degree);
    // The sine puts the pole at the centre and the equator on the rim.
    const double r = std::sin(to_radians(colatitude));
    *x = cx + static_cast<int>(rx * r * std::cos(a) - 0.5);
    *y = cy + static_cast<int>(ry * r * std::sin(a) - 0.5);
    return below ? colatitude < 90.0 : colatitude > 90.0;
}

int next_map_region(std::string& label, std::string& start, std::string& path) {
    const MapOutlines& t = map_outlines;
    if (region_position < 0 || region_position >= t.region_count || !t.regions) {
        region_position = 0;
        return 0;
    }
    const MapRegion& r = t.regions[region_position];
    // An entry without a start ends the list even before region_count is reached.
    if (!r.start || !*r.start) {
        region_position = 0;
        return 0;
    }
    label = r.label ? r.label : "";
    start = r.start;
    path = r.path ? r.path : "";
    region_position++;
    if (graphics_settings.polar_alternate && gs.to_file && !label.empty()) {
        int digit = label[0] - '0';
        set_text_colour(digit >= 1 && digit <= 7 ? rainbow_colours[digit] : main_colours[7]);
        print_text(label.substr(1));
        print_char('\n');
        set_text_colour(-1);
    }
    return 1;
}

void draw_map(int sky, int globe, int rotation) {
    const GraphicsSettings& g = graphics_settings;
    Walk w;
    w.sky = sky != 0;
    w.globe = globe != 0;
    w.flat.elliptic = !w.globe && gs.chart_mode == 11 && g.mollweide;
    w.rotation = rotation;
    w.cx = gs.width / 2;
    w.cy = gs.height / 2;
    w.rx = w.cx - 1;
    w.ry = w.cy - 1;
    if (w.sky && !w.globe && !g.mollweide && gs.glyph_scale / gs.unit > 2) draw_star_grid(rotation);
    if (w.sky)
        draw_constellations(w);
    else
        draw_regions(w);
    set_color(gs.color_on);
    if (w.globe)
        draw_ellipse(0, 0, gs.width - 1, gs.height - 1);
    else if (w.flat.elliptic && !g.modified_form)
        draw_ellipse_outline();
    // The chart's objects on the globe and on the flat sky map.
    const int mode = gs.chart_mode;
    if (g.modified_form && (mode == 12 || (mode == 11 && w.sky && !g.mollweide))) draw_map_objects(w);
}

void draw_planetary_grid(int rotation) {
    const double phi = (std::sqrt(5.0) + 1.0) / 2.0;
    // Heights are sines of latitude. z is 0.447, or 26.6 degrees, the latitude of an icosahedron's
    // vertices between its poles; b and c, 0.795 and 0.188, belong to a dodecahedron's vertices at
    // 52.6 and 10.8 degrees.
    const double z = 1.0 / (2.0 * phi - 1.0);
    const double a = 1.0 / (std::sqrt(3.0) * std::cos(to_radians(54.0)) * phi);
    const double b = std::sqrt(1.0 - a * a);
    const double c = b / (2.0 * phi + 1.0);
    // Five turns of 72 degrees each add a fifth of both solids. The icosahedron's lower ring is
    // shifted by 36 degrees, and its edges to the poles are vertical, since a pole fills a whole
    // row of the map.
    for (double l = rotation; l < rotation + 360; l += 72) {
        set_color(gs.main_colours[6]);
        draw_grid_edge(l, z, l + 72, z);
        draw_grid_edge(l - 36, -z, l + 36, -z);
        draw_grid_edge(l, z, l, 1);
        draw_grid_edge(l + 36, -z, l + 36, -1);
        draw_grid_edge(l, z, l + 36, -z);
        draw_grid_edge(l, z, l - 36, -z);
        set_color(gs.main_colours[4]);
        draw_grid_edge(l - 36, b, l + 36, b);
        draw_grid_edge(l, -b, l + 72, -b);
        draw_grid_edge(l + 36, b, l + 36, c);
        draw_grid_edge(l, -b, l, -c);
        draw_grid_edge(l + 36, c, l + 72, -c);
        draw_grid_edge(l + 36, c, l, -c);
    }
}

void draw_grid_edge(double x_degree1, double z1, double x_degree2, double z2) {
    const int g = gs.glyph_scale;
    auto row = [g](double z) {
        // Rounding can carry a sine just past 1, where asin would give NaN. At g 2, a z of 0.447
        // lands on row 127.
        if (z > 1.0) z = 1.0;
        if (z < -1.0) z = -1.0;
        return static_cast<int>(g * (90.0 - to_degrees(std::asin(z))) + 0.5);
    };
    int x1 = static_cast<int>(g * normalize_degrees(x_degree1) + 0.5);
    int x2 = static_cast<int>(g * normalize_degrees(x_degree2) + 0.5);
    draw_wrapped_line(x1, row(z1), x2, row(z2), 0, gs.width - 1);
}

// The position and the tables are cleared together, because a position left midway would start the
// next table partway through.
void reset_world_map() {
    region_position = 0;
    map_outlines = MapOutlines{};
}
