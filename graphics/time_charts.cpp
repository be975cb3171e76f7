// The charts of a span of time: the calendar, the graphic ephemeris and
// the biorhythm chart; and the Gauquelin sector wheel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "astro/angles.h"
#include "astro/grid_engine.h"
#include "astro/calendar.h"
#include "astro/cast.h"
#include "astro/positions.h"
#include "astro/powers.h"
#include "charts/calendar_charts.h"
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
#include "graphics/wheels.h"

namespace {

DrawingState& gs = drawing_state;
// Counted in units, so it is multiplied by gs.unit before use.
constexpr int SIDE_BAR_WIDTH = 160;

// Sets the glyph scale for the length of a block and puts the old one back on every way out. It
// must be a named variable, since a temporary would restore the scale at once.
struct ScaleFor {
    // This initialiser runs before the constructor's body, so it catches the scale before it is
    // replaced.
    int saved = gs.glyph_scale;
    explicit ScaleFor(int s) { gs.glyph_scale = s; }
    ~ScaleFor() { gs.glyph_scale = saved; }
};

// Counts characters after conversion to the code page, as the UTF-8 length would count some
// characters more than once. Each is 6 pixels per step, so 11 characters at step 2 take 132.
int text_width(const std::string& text, int step) { return static_cast<int>(code_page_text(text).size()) * 6 * step; }

// Draws one month in the box at x0, y0 of size cw by ch: title, weekday names, grid, then day
// numbers. Each part starts below the one before, so a larger title leaves less height for the
// grid.
void draw_month(int month, int year, int x0, int y0, int cw, int ch, bool year_view) {
    const int u = gs.unit;
    const std::string title = string_printf("%s, %d", month_name[month], year);
    // Starts from the scale at which nine characters fill the width, then shrinks until the title
    // fits. With cw = 540 it starts at 10, and a title of 15 characters brings it down to 6, where
    // 15 * 6 * 6 is exactly 540. Step 1 is used even if the title is still too wide.
    int step = std::max(1, cw / 54);
    while (step > 1 && text_width(title, step) > cw) step--;
    {
        ScaleFor title_scale(step);
        set_color(gs.color_on);
        draw_text(title, x0 + cw / 2, y0 + 2 * u, TEXT_SCALED | TEXT_TOP);
    }
    const int heading_top = y0 + 12 * step + 2 * u;
    const int column = cw / 7;
    set_color(gs.main_colours[2]);
    for (int w = 0; w < 7; w++) {
        // The full name is used when a column has room for more than eight characters of 6 units,
        // otherwise its first three letters.
        std::string name = column > 8 * 6 * u ? day_name[w] : std::string(day_name[w]).substr(0, 3);
        draw_text(name, x0 + w * column + column / 2, heading_top, TEXT_TOP);
    }
    const int grid_top = heading_top + 10 * u;
    const int count = days_in_month_gap(month, year);
    // The second remainder brings a negative result into 0 to 6 as well, since % in C++ keeps the
    // sign.
    const int first_weekday = ((day_of_week(month, 1, year) % 7) + 7) % 7;
    // A year always gets six rows so that its months have the same shape. A single month gets just
    // what it needs: a first weekday of 5 and 31 days fill 36 cells, and (5 + 31 + 6) / 7 gives 6
    // rows.
    int weeks = year_view ? 6 : (first_weekday + count + 6) / 7;
    if (weeks < 1) weeks = 1;
    const int row = std::max(1, (y0 + ch - 1 - grid_top) / weeks);
    set_color(gs.color_lite);
    for (int w = 0; w <= 7; w++) draw_line(x0 + w * column, grid_top, x0 + w * column, grid_top + weeks * row, 0);
    for (int r = 0; r <= weeks; r++) draw_line(x0, grid_top + r * row, x0 + 7 * column, grid_top + r * row, 0);
    int day = 1;
    // i counts the days that exist and fixes the cell, while day holds the number to print. They
    // part company in a month where the calendar skips dates, and the cells still follow on
    // without a hole.
    for (int i = 0; i < count; i++) {
        const int cell = first_weekday + i;
        const int weekday = ((day_of_week(month, day, year) % 7) + 7) % 7;
        const int r = cell / 7, c = cell % 7;
        if (r >= weeks) break;
        // The chart's own date is picked out only when labels are on, and it takes precedence over
        // the weekend colour.
        const bool own = graphics_settings.labels && day == chart_main.day && month == chart_main.month &&
                         year == chart_main.year;
        // Weekends take the colour the text calendar gives them: the first
        // main colour is the background, in which they would vanish.
        set_color(own ? gs.main_colours[3] : weekday == 0 || weekday == 6 ? gs.rainbow_colours[1] : gs.color_lite);
        const std::string text = string_printf(graphics_settings.sidebar ? "%2d" : "%d", day);
        if (graphics_settings.modified_form)
            draw_text(text, x0 + c * column + column / 2, grid_top + r * row + row / 2, 0);
        else
            draw_text(text, x0 + c * column + 2 * u, grid_top + r * row + 2 * u, TEXT_LEFT | TEXT_TOP);
        day = add_days_gap(month, day, year, 1);
    }
}

// cast_day leaves the globals at the last day drawn. Code that reads positions for the main chart
// needs this call first.
void restore_main_chart() {
    chart_current = chart_main;
    cast_chart();
}

}  // namespace

// Draws a single month over the whole canvas or all twelve in a grid. An empty chart or a month
// outside 1 to 12 draws nothing, as the month indexes the name table.
void draw_calendar_chart() {
    const ChartInfo& c = chart_main;
    if (chart_is_empty(c) || c.month < 1 || c.month > 12) return;
    if (!settings.calendar_year) {
        draw_month(c.month, c.year, 0, 0, gs.width, gs.height, false);
        return;
    }
    // The grid follows the canvas shape, with the most extreme shapes tested first. 1200 by 300
    // gives 2 rows of 6, 800 by 600 gives 3 rows of 4, and a square keeps these 4 rows of 3.
    int rows = 4, columns = 3;
    if (3 * gs.height < gs.width) rows = 2, columns = 6;
    else if (2 * gs.width < gs.height) rows = 6, columns = 2;
    else if (gs.height < gs.width) rows = 3, columns = 4;
    const int cw = gs.width / columns, ch = gs.height / rows;
    for (int m = 1; m <= 12; m++) {
        const int r = (m - 1) / columns, k = (m - 1) % columns;
        // The months are inset by 2 units on each side, which is why 4 come off the width and
        // height.
        draw_month(m, c.year, k * cw + gs.unit * 2, r * ch + gs.unit * 2, cw - gs.unit * 4, ch - gs.unit * 4, true);
    }
}

// Plots longitude across and time down, a row for each date and a line for each visible object. It
// first lists the dates, then casts each in turn, joining every object to its place in the
// previous row, and finally labels the line ends.
void draw_ephemeris_chart() {
    const ChartInfo& c = chart_main;
    if (chart_is_empty(c)) return;
    // A span of years (_Ey) shows the chart's year, one row every five days.
    const bool year_view = settings.span_count > 0;
    const int u = gs.unit, g = gs.glyph_scale;
    const int left = (year_view ? 30 : 24) * u, right = gs.width - 1 - 2 * u;
    // Sign glyphs above, object glyphs and the information line below.
    const int top = 14 * g, bottom = gs.height - 1 - 12 * g - 12 * u;
    std::vector<std::array<int, 3>> days;  // month, day, year of each row
    if (year_view) {
        double jd = julian_day_number(1, 1, c.year);
        // 73 steps of 5 days make 365, so the last row is day 361 of the year. Going through
        // Julian days leaves month lengths and leap years to calendar_date.
        for (int i = 0; i < 73; i++, jd += 5.0) {
            int m, d, y;
            calendar_date(jd, &m, &d, &y);
            days.push_back({m, d, y});
        }
    } else {
        int d = 1;
        for (int i = 0; i < days_in_month_gap(c.month, c.year); i++) {
            days.push_back({c.month, d, c.year});
            // Steps through add_days_gap rather than adding 1, so dates missing from the calendar
            // are skipped and the list agrees with the count from days_in_month_gap.
            d = add_days_gap(c.month, d, c.year, 1);
        }
    }
    const int rows = static_cast<int>(days.size());
    if (rows < 1 || right <= left) return;
    // Normalising makes longitude 360 the same as 0, so both land on the left edge.
    auto x_of = [&](double longitude) { return left + whole(normalize_degrees(longitude) / 360.0 * (right - left)); };
    // The first row falls on top and the last on bottom. The guard avoids dividing by zero when
    // there is a single row.
    auto y_of = [&](int row) { return top + row * (bottom - top) / std::max(1, rows - 1); };
    for (int s = 0; s < 12; s++) {
        set_color(gs.color_gray);
        draw_line(x_of(30.0 * s), top, x_of(30.0 * s), bottom, 1);
        set_color(gs.element_colours[sign_element(s + 1)]);
        draw_sign(s + 1, x_of(30.0 * s + 15.0), 7 * g);
    }
    for (int r = 0; r < rows; r++) {
        set_color(gs.color_gray);
        draw_line(left, y_of(r), right, y_of(r), 3);
        // In the year view every sixth row is labelled, which is every 30 days.
        if (!year_view || r % 6 == 0) {
            set_color(gs.color_lite);
            const std::string label =
                year_view ? string_printf("%.3s%2d", month_name[days[r][0]], days[r][1]) : string_printf("%2d", days[r][1]);
            draw_text(label, left - 2 * u, y_of(r), 0 | TEXT_BASE);
        }
    }
    // -1 marks an object that has no point yet. In last_x it tells draw_wrapped_line there is
    // nothing to join, and in first_x it keeps objects that were never drawn out of the labels.
    std::array<int, OBJECT_COUNT> last_x{}, last_y{}, first_x{};
    last_x.fill(-1);
    first_x.fill(-1);
    for (int r = 0; r < rows; r++) {
        // Replaces the global chart positions with those of this day, hence the restore after the
        // loop.
        cast_day(days[r][0], days[r][1], days[r][2]);
        for (int k = 0; k <= OBJECT_LAST; k++) {
            if (!object_visible(k) || (k == OBJ_MOON && graphics_settings.modified_form)) continue;
            const int x = x_of(chart_positions.longitude[k]), y = y_of(r);
            set_color(gs.object_colours[k]);
            // The sign of the left bound carries the direction of motion: it is negative when the
            // object moves backward. This relies on left being above 0.
            draw_wrapped_line(last_x[k], last_y[k], x, y, chart_positions.velocity[k] < 0.0 ? -left : left, right);
            if (first_x[k] < 0) first_x[k] = x;
            last_x[k] = x;
            last_y[k] = y;
        }
    }
    restore_main_chart();
    // Each line is labelled at its end, the labels spread along the bottom.
    std::vector<int> labelled;
    std::vector<double> at;
    for (int k = 0; k <= OBJECT_LAST; k++)
        if (first_x[k] >= 0) {
            labelled.push_back(k);
            at.push_back(last_x[k]);
        }
    // Moves the labels apart to about the width of a glyph. The code below relies on at[i] still
    // belonging to labelled[i] afterwards.
    spread_linear(at, g * 9.45, left);
    for (std::size_t i = 0; i < labelled.size(); i++) {
        const int k = labelled[i], x = whole(at[i]);
        set_color(gs.color_gray);
        // A short leader joins the true end of the line to its label, which may have been pushed
        // aside.
        draw_line(last_x[k], bottom, x, bottom + 2 * g, 0);
        draw_object(k, x, bottom + 8 * g);
    }
}

// Draws three sine curves over the days from -span to +span, with day 0 in the middle and
// percentages up the side. Nothing is cast; the phases come from run_state.julian_day alone.
void draw_biorhythm_chart() {
    const int u = gs.unit;
    const int left = 36 * u, right = gs.width - 1 - 36 * u;
    const int top = 16 * u, bottom = gs.height - 1 - 16 * u;
    // At least one day either side, since x_of divides by the span.
    const int span = std::max(1, settings.biorhythm_days);
    if (right <= left || bottom <= top) return;
    const int mid_y = (top + bottom) / 2;
    // Day -span lands on the left edge and +span on the right. With a span of 14, day 0 gives 14 /
    // 28, the middle.
    auto x_of = [&](double t) { return left + whole((t + span) / (2.0 * span) * (right - left)); };
    auto y_of = [&](double v) { return mid_y - whole(v / 100.0 * (bottom - top) / 2.0); };
    set_color(gs.color_gray);
    draw_line(left, mid_y, right, mid_y, 1);
    draw_line(x_of(0), top, x_of(0), bottom, 1);
    for (int t = -span; t <= span; t++)
        for (int p = -100; p <= 100; p += 10) draw_point(x_of(t), y_of(p));
    set_color(gs.color_lite);
    for (int p = -100; p <= 100; p += 10)
        draw_text(string_printf("%c%3d%%", p < 0 ? '-' : '+', std::abs(p)), right + 18 * u, y_of(p), 0);
    // The day numbers stand clear above the percentages at the right.
    const int every = std::max(1, span / 7);
    for (int t = -span; t <= span; t += every)
        draw_text(string_printf("%c%d", t < 0 ? '-' : '+', std::abs(t)), x_of(t), top - 7 * u, TEXT_BASE);
    struct Cycle {
        const char* name;
        double period;
        // An index into gs.element_colours, used here just to give the curve its colour.
        int element;
    };
    static const Cycle cycles[3] = {{"PHYS", 23.0, 0}, {"EMOT", 28.0, 3}, {"INTE", 33.0, 1}};
    // Rounds to a whole day so that the hour doesn't shift the curves, and turns a value that
    // isn't finite into 0 before it reaches the sine.
    const double born = std::floor(finite_or_zero(run_state.julian_day) + 0.5);
    // Eight points a day make the curves look smooth when joined by straight lines.
    const int samples = 8;
    for (const Cycle& c : cycles) {
        set_color(gs.element_colours[c.element]);
        int px = -1, py = 0;
        for (int i = -span * samples; i <= span * samples; i++) {
            const double t = static_cast<double>(i) / samples;
            // The remainder keeps the sine's argument small, which preserves precision for large
            // day counts. A quarter of the way through a period, such as 5.75 days of 23, gives
            // the full 100.
            const double v = 100.0 * std::sin(TWO_PI * std::fmod(born + t, c.period) / c.period);
            const int x = x_of(t), y = y_of(v);
            // px is -1 just for the first sample, where there is nothing to join, so the curve's
            // name is written to its left instead.
            if (px >= 0) draw_line(px, py, x, y, 0);
            else draw_text(c.name, x - 14 * u, y, 0);
            set_color(gs.element_colours[c.element]);
            px = x;
            py = y;
        }
    }
}

// Draws the 36 sectors as a wheel with the objects placed by sector position.
// compute_sector_positions puts its results into the global chart, so everything it may disturb is
// copied first, swapped back for the side bar and restored at the end.
void draw_sector_chart() {
    if (chart_is_empty(chart_main)) return;
    const std::array<int, OBJECT_COUNT> kept_restrict = restrict;
    const ChartPositions kept = chart_positions;
    const CastState kept_state = cast_state;
    const double kept_day = run_state.julian_day;
    compute_sector_positions();
    // The searches cast other moments; the side bar shows the chart's own
    // houses and day.
    chart_positions.cusp = kept.cusp;
    run_state.julian_day = kept_day;
    // The width has to shrink before the frame is computed, so that the wheel is centred in the
    // space left of the side bar.
    if (wheel_has_side_bar()) gs.width -= gs.unit * SIDE_BAR_WIDTH;
    // ring_circle, ring_line, ring_x and ring_y take no centre or radius, so this shared frame
    // must be filled before the first of them is called.
    WheelFrame& w = wheel_frame;
    w.cx = gs.width / 2 - 1;
    w.cy = gs.height / 2 - 1;
    w.rx = w.cx;
    w.ry = w.cy;
    // The modern style forces a true circle; otherwise the wheel stretches to an ellipse that
    // fills the canvas.
    if (gs.modern) w.rx = w.ry = std::min(w.cx, w.cy);
    // Sector positions grow clockwise from the rising point at the left.
    auto angle_of_position = [](double p) { return normalize_degrees(180.0 - p); };
    set_color(gs.color_on);
    for (double f : {0.95, 0.8, 0.65}) ring_circle(f);
    set_color(gs.color_lite);
    ring_line(180.0, 0.99, true, 0.0, 0.99, true, 0);
    ring_line(270.0, 0.99, true, 90.0, 0.99, true, 0);
    for (int s = 1; s <= 36; s++) {
        // Sector numbers rise as positions fall. Sector 1 starts at position 360, drawn at 180 on
        // the left, and sector 10 starts at 270, drawn at 270. The middle is 5 degrees further on.
        const double start = angle_of_position(360.0 - 10.0 * (s - 1));
        const double middle = angle_of_position(360.0 - 10.0 * (s - 1) - 5.0);
        const bool plus = settings.sector_plus[s] != 0;
        set_color(gs.color_on);
        ring_line(start, 0.95, false, start, 0.8, true, 0);
        set_color(gs.color_gray);
        ring_line(start, 0.8, false, start, 0.65, true, 1);
        set_color(plus ? gs.rainbow_colours[1] : gs.main_colours[5]);
        draw_text(string_printf("%d", s), ring_x(middle, 0.875, true), ring_y(middle, 0.875, true), 0);
        if (plus) {
            // A row of thick points between the rings at 0.65 and 0.8 marks a plus sector, so it
            // can be told apart without its colour.
            for (double f = 0.66; f < 0.8; f += 0.02) draw_thick_point(ring_x(middle, f, true), ring_y(middle, f, true));
        }
    }
    WheelAngles angles{};
    // At this point longitude holds sector positions, not zodiac longitudes.
    for (int k = 0; k < OBJECT_COUNT; k++) angles[k] = angle_of_position(chart_positions.longitude[k]);
    // The glyphs use the spread copy so that they don't overlap. The true angles are kept, because
    // the aspect lines must end at the real places.
    WheelAngles spread = angles;
    spread_objects(spread, 1.0, restrict);
    draw_wheel_objects(spread, angles, chart_positions, restrict, 0.5, 0.52, 0.56, 0.6);
    if (!graphics_settings.modified_form && fill_aspect_grid(0)) {
        std::array<double, OBJECT_COUNT> weight{};
        wheel_weights(weight, influence_state.power, false);
        draw_aspect_lines(angles, weight, 0.48, false, nullptr, nullptr);
    }
    // The side bar lists the chart's own positions, houses and moment
    // beside the sectors.
    const ChartPositions sectors = chart_positions;
    chart_positions = kept;
    cast_state = kept_state;
    draw_side_bar(&sectors);
    // The restore is repeated after the side bar, so that the caller gets back the chart and
    // restrictions as they were at the start.
    restrict = kept_restrict;
    chart_positions = kept;
    cast_state = kept_state;
    chart_current = chart_main;
}
