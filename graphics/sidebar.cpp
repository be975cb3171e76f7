// The side bar of the wheels and the sector chart, and its decoration.
#include <cmath>

#include "astro/calendar.h"
#include "astro/positions.h"
#include "astro/stars.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "charts/horizon_charts.h"
#include "core/graphics_settings.h"
#include "core/numbers.h"
#include "core/scoped_setting.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_charts.h"
#include "output/cairo_canvas.h"

namespace {

// Writes the column of text beside a wheel or sector chart, and the line decoration beneath it.
// draw_side_bar() draws the decoration at the old width, widens the canvas, sets the shared
// cursor, and then has each group of lines written in turn. All text goes through side_text(),
// which moves that cursor, so the order of calls is the layout. Glyphs are placed from the same
// cursor and from the right edge of the widened canvas.
DrawingState& gs = drawing_state;
// In units of gs.unit. The wheels take the same width off gs.width before drawing, so the values
// must agree.
constexpr int SIDE_BAR_WIDTH = 160;

SideCursor& side = side_cursor;

// A line is built from any number of piece() calls and closed by one line(), which returns the
// cursor to the left and moves it down.
void line(const std::string& text, int colour) { side_text(text.c_str(), colour, false); }
void piece(const std::string& text, int colour) { side_text(text.c_str(), colour, true); }
void empty_line() { line("", gs.color_lite); }

// The line pattern drawn under the side bar when interpretation is on.
void draw_decoration() {
    // The column count picks the pattern: an odd count draws fans of alternating lines, an even
    // one a net across each corner.
    const int n = settings.text_columns;
    const int w = gs.width, h = gs.height;
    const int corner_x[2] = {0, w - 1}, corner_y[2] = {0, h - 1};
    if (n % 2) {
        const int k = n / 10;
        // Fewer than ten columns would make k zero and the divisions below fail. With 81 columns k
        // is 8.
        if (k < 1) return;
        const int dy = h / k, dx = w / k;
        for (int cx : {0, 1})
            for (int cy : {0, 1}) {
                // The signs turn offsets inward, so one set of formulas serves all four corners.
                const int sx = cx ? -1 : 1, sy = cy ? -1 : 1;
                const int px = corner_x[cx] + sx * dx, py = corner_y[cy] + sy * dy;
                // The fan covers twice the point's distance from the corner, centring it on the
                // point: a height of 600 with k = 8 gives dy = 75 and j from 1 to 149.
                for (int j = 1; j <= 2 * dy - 1; j++) {
                    set_color(j % 2 ? gs.color_gray : gs.color_off);
                    draw_line(px, py, corner_x[cx], corner_y[cy] + sy * j, 0);
                }
                for (int j = 1; j <= 2 * dx - 1; j++) {
                    set_color(j % 2 ? gs.color_gray : gs.color_off);
                    draw_line(px, py, corner_x[cx] + sx * j, corner_y[cy], 0);
                }
            }
        return;
    }
    const int m = n * 3 / 20, dx = w / 4, dy = h / 4;
    if (m < 1) return;
    set_color(gs.color_gray);
    for (int cx : {0, 1})
        for (int cy : {0, 1}) {
            const int sx = cx ? -1 : 1, sy = cy ? -1 : 1;
            for (int j = 1; j < m; j++)
                draw_line(corner_x[cx], corner_y[cy] + sy * (j * dy / m), corner_x[cx] + sx * (dx - j * dx / m),
                          corner_y[cy], 0);
        }
}

// A glyph at the right end of the current side bar line.  A font glyph of
// PostScript or a metafile is sized by the chart scale and fits only at
// 100%; stroked glyphs (the bitmap, the screen, SVG) always fit.
bool glyph_fits() {
    const bool font_glyphs = gs.target == TARGET_VECTOR && graphics_settings.use_fonts && gs.vector && gs.vector->sign;
    const bool usable = graphics_settings.scale == 100 || !font_glyphs;
    // The height test matches the one in side_text(), so no glyph appears beside a line that was
    // dropped.
    return !run_state.seconds && usable && side.y < gs.height - 1;
}

// Sets the glyph scale to the side bar's unit for the life of the object; the destructor restores
// the chart's own scale.
struct UnitGlyphs {
    int saved = gs.glyph_scale;
    UnitGlyphs() { gs.glyph_scale = gs.unit; }
    ~UnitGlyphs() { gs.glyph_scale = saved; }
};

// Must be called before the line is closed, because line() moves side.y on to the next one.
void side_sign_glyph(int sign) {
    if (!glyph_fits()) return;
    UnitGlyphs unit;
    draw_sign(sign, gs.width - gs.unit * 12, side.y - gs.unit * 4);
}

void side_object_glyph(int object) {
    if (!glyph_fits()) return;
    UnitGlyphs unit;
    draw_object(object, gs.width - gs.unit * 12, side.y - gs.unit * 4);
}

// The date line, then the time and zone line, of a chart with a moment.
void moment_lines(const ChartInfo& c) {
    // The double remainder keeps the index in 0..6 even for a negative weekday: -1 becomes 6.
    const char* day = day_name[((day_of_week(c.month, c.day, c.year) % 7) + 7) % 7];
    line(string_printf("%c%c%c %s", day[0], day[1], day[2], format_date(c.month, c.day, c.year, 3)), gs.color_lite);
    piece(format_time(c.time), gs.color_lite);
    line(string_printf(" (%cT %s GMT)", daylight_letter(c.daylight), format_zone(c.zone)), gs.color_lite);
}

// A place name is shown even when the chart is empty, but coordinates need a chart with a moment.
void place_lines(const ChartInfo& c) {
    if (!c.location.empty()) line(printable_text(c.location), gs.color_lite);
    if (!chart_is_empty(c)) line(format_location(c.longitude, c.latitude), gs.color_lite);
}

// The Julian day (UT, with its day fraction) of the chart the side bar
// describes first: the chart as cast, or the first ring of a multi-ring
// wheel, whose moment the last cast (of the outer charts) no longer holds.
double side_bar_julian_day(const ChartInfo& first) {
    // Julian days begin at noon, hence the half day taken off: the midnight that opens 1 January
    // 2000 is 2451544.5.
    if (settings.relationship < 0 && !chart_is_empty(first))
        return moment_day_number(first.month, first.day, first.year, first.time, first.daylight, first.zone) - 0.5;
    return julian_day_of_centuries(cast_state.centuries);
}

// The heading and moment lines of the third and fourth rings.
void extra_ring_lines(const char* heading, const ChartInfo& c) {
    line(heading, gs.color_lite);
    if (chart_is_empty(c)) {
        line("No time or space", gs.color_lite);
        return;
    }
    if (!c.name.empty()) line(printable_text(c.name), gs.color_lite);
    moment_lines(c);
    place_lines(c);
}

// Describes the charts in the order of their rings, then the settings they share. The relationship
// number decides which charts are named and under which headings.
void chart_lines() {
    const int rel = settings.relationship;
    const ChartInfo& first = chart_current;
    line(string_printf("%s %s", PROGRAM_NAME, PROGRAM_VERSION), gs.color_on);
    if (graphics_settings.modified_form) line("Bonus Mode", gs.color_lite);
    // In the three- and four-chart wheels the first chart has the outermost ring; in a bi-wheel it
    // lies inside the second.
    if (rel < 0) line(rel == -2 || rel == -3 ? "Outer ring:" : "Inner ring:", gs.color_lite);
    if (!first.name.empty() && (rel > 3 || rel < 1)) line(printable_text(first.name), gs.color_lite);
    const bool no_time = chart_is_empty(first);
    // For relationships 1 to 3 a description takes the place of the name skipped above. An empty
    // chart is reported as such whatever the relationship.
    if (no_time || (rel >= 1 && rel <= 3))
        line(no_time ? "No time or space"
             : rel == 3 ? "Time and space Midpoint"
             : rel == 2 ? "Composite chart"
                        : "Synastry.  Houses:",
             gs.color_lite);
    if (!no_time) moment_lines(first);
    place_lines(first);

    const bool progressed = settings.progressed && rel == 0;
    if (rel < 0 || rel == 1 || rel == 2 || progressed) {
        // Progression counts only without a relationship, and then the second moment comes from
        // chart_main instead of slot 2.
        const ChartInfo& second = progressed ? chart_main : chart_slot2;
        // Relationship 2 gets no heading, so the second moment follows directly. Only -1 carries
        // the name inside the heading; -2 and -3 print it on a line of its own.
        std::string heading = rel == -1   ? "Outer ring: " + printable_text(second.name)
                              : rel == -4 ? "Outer ring - Transit:"
                              : rel == -5 ? "Outer ring progressed to:"
                              : rel < 0   ? "Second ring:"
                              : progressed ? "Chart progressed to:"
                              : rel == 1  ? "Planets:"
                                          : "";
        if (!heading.empty()) line(heading, gs.color_lite);
        if ((rel == -2 || rel == -3) && !second.name.empty()) line(printable_text(second.name), gs.color_lite);
        if (!chart_is_empty(second)) moment_lines(second);
        if (rel != -5) place_lines(second);
    }
    if (rel == -2 || rel == -3) extra_ring_lines("Third ring:", chart_slot3);
    if (rel == -3) extra_ring_lines("Fourth ring:", chart_slot4);
    line(string_printf("%s houses.", house_system_text()), gs.color_lite);
    const int centre = settings.center_object;
    // A centre outside the object table gives an empty name instead of a read past its end.
    std::string centre_name = centre == 0 ? "Geocentric"
                              : centre == OBJ_SUN ? "Heliocentric"
                              : centre > 0 && centre <= OBJECT_LAST ? printable_text(object_name[centre])
                                                                     : "";
    line(string_printf("%s, %s.", settings.sidereal ? "Sidereal" : "Tropical", centre_name.c_str()), gs.color_lite);
    line(string_printf("Julian Day = %11.4f", side_bar_julian_day(first)), gs.color_lite);
}

// Pairs of figures share a line: piece() keeps the cursor on it and the last value closes it.
void power_lines() {
    const WheelPowers& w = wheel_powers;
    const auto& a = gs.aspect_colours;
    empty_line();
    piece("Harm = ", a[4]);
    piece(string_printf("%+4.1f ", w.harmony), a[4]);
    piece("Conj = ", a[1]);
    line(string_printf("%4.1f ", w.conjunction), a[1]);
    piece("Tens = ", a[3]);
    piece(string_printf("%4.1f ", w.tension), a[3]);
    piece("Total = ", a[2]);
    line(string_printf("%4.1f ", w.total), a[2]);
    const double b = w.balance;
    // The limits are exclusive from above: 60 takes a[5], exactly 75 does too, while -25 falls to
    // a[6] and -75 to a[3].
    const int colour = b > 75 ? a[4] : b > 25 ? a[5] : b > -25 ? a[1] : b > -75 ? a[6] : a[3];
    piece("Summ = ", colour);
    line(string_printf("%+4.1f ", b), colour);
}

int element_colour_of(double longitude) { return gs.element_colours[sign_element(sign_of_longitude(longitude))]; }

// The label's colour follows the house number in cycles of four, so houses 1, 5 and 9 match; the
// position's colour follows the sign on the cusp. The two may differ.
void cusp_lines(const ChartPositions& chart) {
    empty_line();
    for (int j = 1; j <= 12; j++) {
        piece(string_printf("%2d%s house: ", j, ordinal_suffix[j]), gs.element_colours[(j - 1) % 4]);
        side_sign_glyph(sign_of_longitude(chart.cusp[j]));
        line(format_position(chart.cusp[j]), element_colour_of(chart.cusp[j]));
    }
}

// The range test comes first because k indexes restrict. Of 22 to 32 only 30 can be listed; the
// twelve cusps have lines of their own above.
bool listed_in_side_bar(int k) {
    if (k < 0 || k > OBJECT_LAST || restrict[k] || k == settings.center_object) return false;
    return !((k >= 22 && k <= 29) || k == 31 || k == 32);
}

// One object's line; `sector_positions` are given in the sector chart,
// which adds each object's sector after its zodiac position.
void object_line(const ChartPositions& chart, int k, bool star, const ChartPositions* sector_positions) {
    // Read once, before the latitude code switches the setting off for a moment.
    const bool seconds = run_state.seconds != 0;
    const bool sectors = sector_positions != nullptr;
    const std::string name = printable_text(object_name[k]);
    // With seconds the name gives up a letter to make room for the longer position.
    piece(string_printf(seconds ? "%3.3s: " : "%4.4s: ", name.c_str()), gs.object_colours[k]);
    piece(format_position(chart.longitude[k]), element_colour_of(chart.longitude[k]));
    if (!star && !sectors) side_object_glyph(k);
    piece(star ? "  " : chart.velocity[k] < 0.0 ? "R " : "  ", gs.color_on);
    // The sector chart with seconds needs the latitude's room for its fractional sector.
    if (!(sectors && seconds)) {
        if (k < OBJ_FORTUNE || k > OBJ_CUSP_LAST) {
            // Latitudes are shown without seconds; the setting returns at the end of this block.
            ScopedSetting<int> whole(run_state.seconds, 0);
            piece(format_signed_angle(chart.latitude[k]), gs.color_lite);
        } else {
            // Blanks stand in for the latitude, so whatever follows keeps its column.
            piece("       ", gs.color_lite);
        }
    }
    if (sectors) {
        const double position = sector_positions->longitude[k];
        const int sector = sector_of_position(position);
        // The range is checked before the sector indexes the settings.
        const bool plus = sector >= 1 && sector <= 36 && settings.sector_plus[sector];
        const int colour = plus ? gs.rainbow_colours[1] : gs.main_colours[5];
        // Sectors are ten degrees wide and run against the direction of the position: 355 gives
        // 1.5 and 95 gives 27.5.
        const double fraction = (360.0 - position) / 10.0 + 1.0;
        line(seconds ? string_printf("%6.3f%c", fraction, plus ? '+' : '-') : string_printf(" %2d", sector), colour);
    } else {
        // Empty text draws nothing but still ends the line that the pieces began.
        line("", gs.color_lite);
    }
}

// Counts signs and houses in one pass and prints the totals afterwards.
void distribution_lines(const ChartPositions& chart) {
    int element[4] = {}, mode[3] = {}, yang = 0, yin = 0, learn = 0, share = 0;
    int m = 0, n = 0, a = 0, d = 0, angular = 0, succedent = 0, cadent = 0;
    for (int k = 0; k <= OBJECT_LAST; k++) {
        // Unrestricted cusps count here even when they have no object line. They add to the sign
        // totals only, since the loop leaves them before the house counts.
        if (!listed_in_side_bar(k) && !(is_cusp_object(k) && !restrict[k])) continue;
        const int sign = sign_of_longitude(chart.longitude[k]);
        element[sign_element(sign)]++;
        // Signs are numbered from 1 and modes repeat every three: signs 1, 4, 7 and 10 all add to
        // mode[0].
        mode[(sign - 1) % 3]++;
        (sign % 2 ? yang : yin)++;
        (sign <= 6 ? learn : share)++;
        if (is_cusp_object(k)) continue;
        const int house = chart.house[k];
        // An object without a valid house stays out of the house totals, so these can be smaller
        // than the sign totals. House 11 adds to m, a and succedent.
        if (house < 1 || house > 12) continue;
        (house >= 7 ? m : n)++;
        (house >= 10 || house <= 3 ? a : d)++;
        const int kind = (house - 1) % 3;
        (kind == 0 ? angular : kind == 1 ? succedent : cadent)++;
    }
    empty_line();
    line(string_printf("Fire: %d, Earth: %d,", element[0], element[1]), gs.color_lite);
    line(string_printf("Air : %d, Water: %d", element[2], element[3]), gs.color_lite);
    line(string_printf("Car: %d, Fix: %d, Mut: %d", mode[0], mode[1], mode[2]), gs.color_lite);
    line(string_printf("Yang: %d, Yin: %d", yang, yin), gs.color_lite);
    line(string_printf("M: %d, N: %d, A: %d, D: %d", m, n, a, d), gs.color_lite);
    line(string_printf("Ang: %d, Suc: %d, Cad: %d", angular, succedent, cadent), gs.color_lite);
    line(string_printf("Learn: %d, Share: %d", learn, share), gs.color_lite);
}

}  // namespace

SideCursor side_cursor;

// Null text only sets the cursor and the left margin; x and y are ignored in every other call.
// With `stay` the cursor moves right behind the text, otherwise to the start of the next line.
void side_text(const char* text, int colour, bool stay, int x, int y) {
    if (!text) {
        side.left = side.x = x;
        side.y = y;
        return;
    }
    // Text below the canvas is dropped and the cursor stays put, so the remaining lines are
    // dropped as well.
    if (side.y >= gs.height - 1) return;
    set_color(colour);
    std::string t = text;
    // A whole line of the modern style may use the side bar's width up to
    // the column of glyphs: a long name or place is not cut at the cells it
    // would take in the bitmap font.
    if (gs.modern && !stay) set_modern_text_limit(gs.width - gs.unit * 18);
    if (!t.empty()) draw_text(t, side.x, side.y, TEXT_LEFT | TEXT_BASE);
    // The limit is shared state and is cleared at once, so that it can't cut text drawn elsewhere.
    if (gs.modern) set_modern_text_limit(0);
    if (stay) {
        // The advance counts characters of the converted text, six units each, whatever the font's
        // real width: "Conj = " moves the cursor 42 units. This keeps the columns aligned.
        side.x += static_cast<int>(code_page_text(t).size()) * gs.unit * 6;
    } else {
        side.x = side.left;
        side.y += gs.unit * 10;
    }
}

void draw_side_bar(const ChartPositions* sector_positions) {
    // Comes before the test for the side bar, so the decoration appears even when the bar is off.
    if (settings.interpret) draw_decoration();
    if (!graphics_settings.sidebar || settings.velocity_relative) return;
    ScopedSetting<int> special(settings.special_chars, graphic_special_chars());
    set_color(gs.color_lite);
    // Separates chart and side bar, and so must be drawn while gs.width is still the chart's own
    // width.
    if (graphics_settings.border) draw_line(gs.width - 1, 0, gs.width - 1, gs.height - 1, 0);
    // Everything below measures from this new right edge. The text starts 155 units from it, five
    // units inside the bar.
    gs.width += gs.unit * SIDE_BAR_WIDTH;
    side_text(nullptr, 0, false, gs.width - gs.unit * 155, gs.unit * 14);
    // With several rings the figures are those of the first chart, the one whose houses the wheel
    // uses.
    const ChartPositions& chart = settings.relationship < 0 ? chart1_positions : chart_positions;
    chart_lines();
    if (graphics_settings.show_powers && !settings.show_sectors) power_lines();
    cusp_lines(chart);
    empty_line();
    for (int k = 0; k <= OBJ_URANIAN_LAST; k++)
        if (listed_in_side_bar(k)) object_line(chart, k, false, sector_positions);
    for (int position = 1; position <= STAR_COUNT; position++) {
        const int star = star_order[position];
        // Stars follow the uranian objects in the object numbering and are listed in star_order.
        // An entry outside 1..STAR_COUNT falls back to the star at its own position, which keeps k
        // in range.
        const int k = star >= 1 && star <= STAR_COUNT ? OBJ_URANIAN_LAST + star : OBJ_URANIAN_LAST + position;
        if (listed_in_side_bar(k)) object_line(chart, k, true, sector_positions);
    }
    distribution_lines(chart);
}
