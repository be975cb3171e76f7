// The graphic aspect grid of one chart and the comparison grid of two.
#include "graphics/graphic_grids.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
#include "core/graphics_settings.h"
#include "core/numbers.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "graphics/draw.h"
#include "graphics/drawing_state.h"
#include "graphics/glyphs.h"
#include "graphics/graphic_charts.h"

namespace {

DrawingState& gs = drawing_state;

// Measures shared by the drawing helpers, so rules, glyphs and captions agree on where a cell
// lies.
struct GridLayout {
    int cell = 0;    // side of a cell
    int lines = 0;   // rows and columns ruled
    int lift = 0;    // glyphs move up to leave room for a caption
    bool captions = false;
};

// A cell is 14 glyph steps wide, the same figure the canvas is sized by. At three or more units
// per step there is room for a caption, and the glyph moves up 5 units. With a step of 3 and a
// unit of 1, a cell is 42 wide, the first glyph centres at 16 and its caption sits at 39.
GridLayout grid_layout(int lines) {
    GridLayout l;
    l.cell = 14 * gs.glyph_scale;
    l.lines = lines;
    const int ratio = gs.unit > 0 ? gs.glyph_scale / gs.unit : 0;
    l.lift = ratio >= 3 ? 5 * gs.unit : 0;
    l.captions = ratio > 2 && graphics_settings.labels;
    return l;
}

// The last rule falls exactly at lines times cell, which is why the canvas is one pixel larger
// than its cells.
void rule_grid(const GridLayout& l) {
    const int end = l.lines * l.cell;
    const int skip = graphics_settings.color ? 0 : 1;
    set_color(gs.color_gray);
    for (int r = 1; r <= l.lines; r++) {
        draw_line(0, r * l.cell, end, r * l.cell, skip);
        draw_line(r * l.cell, 0, r * l.cell, end, skip);
    }
}

// Cell (column k, row r), both counted from 1.
int centre_x(const GridLayout& l, int k) { return k * l.cell - l.cell / 2; }
int centre_y(const GridLayout& l, int r) { return r * l.cell - l.cell / 2 - l.lift; }

void box_cell(const GridLayout& l, int k, int r) {
    set_color(gs.color_lite);
    draw_box((k - 1) * l.cell, (r - 1) * l.cell, k * l.cell, r * l.cell, gs.unit, gs.unit);
}

void caption(const GridLayout& l, int k, int r, const std::string& text) {
    if (l.captions) draw_text(text, centre_x(l, k), r * l.cell - 3 * gs.unit, TEXT_BASE);
}

// A code outside the aspect range leaves the cell empty. The orb is in minutes: its sign is taken
// first and the digits from the absolute value, so -135 shows as 2 degrees 15 minutes.
void aspect_cell(const GridLayout& l, int k, int r, int aspect, int orb) {
    if (aspect < 1 || aspect > ASPECT_LAST) return;
    set_color(gs.aspect_colours[aspect]);
    draw_aspect(aspect, centre_x(l, k), centre_y(l, r));
    const int a = std::abs(orb);
    caption(l, k, r, string_printf("%c%d %02d'", orb_sign_char(orb), a / 60, a % 60));
}

void midpoint_cell(const GridLayout& l, int k, int r, int sign, int minutes) {
    if (sign < 1 || sign > 12) return;
    set_color(gs.element_colours[sign_element(sign)]);
    draw_sign(sign, centre_x(l, k), centre_y(l, r));
    const int m = std::abs(minutes);
    // Degrees are reduced to a place within the sign: 2732 minutes are 45 degrees 32, shown as 15
    // 32.
    caption(l, k, r, string_printf("%2d %02d'", m / 60 % 30, m % 60));
}

// The list has no gaps, so hidden objects take up no row or column. Cells count from 1 and the
// list from 0, hence the k - 1 when reading it.
std::vector<int> visible_objects(const std::array<int, OBJECT_COUNT>& restrictions) {
    std::vector<int> list;
    for (int k = 0; k <= OBJECT_LAST; k++)
        if (object_visible_with(k, restrictions)) list.push_back(k);
    return list;
}

}  // namespace

void draw_aspect_grid() {
    const bool modified = graphics_settings.modified_form != 0;
    if (!fill_aspect_grid(modified ? 1 : 0)) return;
    const GridLayout l = grid_layout(graphics_settings.grid_cells);
    const std::vector<int> objects = visible_objects(restrict);
    // Objects beyond the number of cells are left off, and spare cells stay empty.
    const int n = std::min<int>(l.lines, static_cast<int>(objects.size()));
    rule_grid(l);
    for (int r = 1; r <= n; r++) {
        const int row = objects[r - 1];
        for (int k = 1; k <= n; k++) {
            const int column = objects[k - 1];
            const int code = aspect_grid->code[column][row];
            const int value = aspect_grid->value[column][row];
            if (k == r) {
                box_cell(l, k, r);
                draw_object(row, centre_x(l, k), centre_y(l, r));
                const int sign = code >= 1 && code <= 12 ? code : 1;
                // On the diagonal the value is in whole degrees, not minutes as in the other
                // cells, so 47 shows as 17.
                caption(l, k, r, string_printf("%.3s %02d", sign_name[sign], value % 30));
            } else if ((k < r) != modified) {
                aspect_cell(l, k, r, code, value);
            } else {
                midpoint_cell(l, k, r, code, value);
            }
        }
    }
}

void draw_comparison_grid() {
    // Either setting alone selects midpoints, and both together cancel out. The choice covers the
    // whole grid and must match what the fill was told.
    const bool midpoints = settings.grid_configurations != graphics_settings.modified_form;
    if (!fill_comparison_grid(midpoints ? 1 : 0)) return;
    // One extra row and column hold the glyphs of the two charts, so only lines - 1 objects fit
    // each way and data cells are shifted by one.
    const GridLayout l = grid_layout(graphics_settings.grid_cells + 1);
    const std::vector<int> firsts = visible_objects(restrict);
    const std::vector<int> seconds = visible_objects(second_chart_restrictions());
    const int columns = std::min<int>(l.lines - 1, static_cast<int>(firsts.size()));
    const int rows = std::min<int>(l.lines - 1, static_cast<int>(seconds.size()));
    rule_grid(l);
    for (int k = 1; k <= columns; k++) {
        box_cell(l, k + 1, 1);
        draw_object(firsts[k - 1], centre_x(l, k + 1), centre_y(l, 1));
    }
    for (int r = 1; r <= rows; r++) {
        box_cell(l, 1, r + 1);
        draw_object(seconds[r - 1], centre_x(l, 1), centre_y(l, r + 1));
        for (int k = 1; k <= columns; k++) {
            // The second chart's object is the first index and the first chart's the second, so
            // rows belong to the second chart.
            const int code = aspect_grid->code[seconds[r - 1]][firsts[k - 1]];
            const int value = aspect_grid->value[seconds[r - 1]][firsts[k - 1]];
            if (midpoints)
                midpoint_cell(l, k + 1, r + 1, code, value);
            else
                aspect_cell(l, k + 1, r + 1, code, value);
        }
    }
}
