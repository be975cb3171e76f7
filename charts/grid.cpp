/*
 * Draws the single-chart aspect grid and supplies the cell printers that the two-chart grid
 * shares. Each cell is three characters wide and three lines high, numbered 2 to 4, and text goes
 * out line by line, so a row of objects is passed over three times. In the single-chart grid the
 * cell's place decides its meaning: aspects where the column object is lower than the row object,
 * midpoints where it is higher, and the object itself on the diagonal.
 */
#include "charts/grid.h"

#include <cstdio>
#include <cstdlib>

#include "astro/grid_engine.h"
#include "astro/records_adapter.h"
#include "charts/header.h"
#include "core/text_output.h"
#include "core/vocabulary.h"
#include "interpret/interpretation.h"

char code_page_char(char plain, unsigned char code_page) {
    return settings.special_chars ? static_cast<char>(code_page) : plain;
}

void print_aspect_cell(int code, int value, int line, bool reverse) {
    char text[16];
    if (code == 0) {
        snprintf(text, sizeof text, "   ");
    } else {
        set_text_colour(aspect_colours[code]);
        int a = std::abs(value);
        if (line == 2)
            snprintf(text, sizeof text, "%-3.3s", aspect_abbrev[code].c_str());
        else if (line == 3 && a > 5999)
            snprintf(text, sizeof text, "%3d", a / 60);
        else if (line == 3)
            snprintf(text, sizeof text, "%c%2d", orb_sign_char(value), a / 60);
        else
            snprintf(text, sizeof text, "%02d'", a % 60);
    }
    // Set after the aspect colour and applied to blank cells as well, so an object against itself
    // stands out even without an aspect.
    if (reverse) set_text_colour(-2);
    print_text(text);
    set_text_colour(-1);
}

// Here the code is a sign and the value the minutes within it: 754 shows as 12 degrees, then 34
// minutes.
void print_midpoint_cell(int code, int value, int line, bool reverse) {
    char text[16];
    set_text_colour(element_colours[sign_element(wrap_sign(code))]);
    if (reverse) set_text_colour(-2);
    if (line == 2)
        snprintf(text, sizeof text, "%s", three_letters(sign_name[wrap_sign(code)]));
    else if (line == 3)
        snprintf(text, sizeof text, "%2d%c", value / 60, code_page_char(' ', CHAR_DEGREE));
    else
        snprintf(text, sizeof text, "%02d'", value % 60);
    print_text(text);
    set_text_colour(-1);
}

namespace {

// Line 2, 3 or 4 of the printed cell in row r, column c (grid cell (c, r)).
void print_grid_cell(int r, int c, int line) {
    int code = aspect_grid->code[c][r];
    int value = aspect_grid->value[c][r];
    char text[16];
    // On the diagonal the value is printed as whole degrees, not divided by 60 as in the other
    // cells.
    if (c == r) {
        int element = sign_element(wrap_sign(code));
        if (line == 2) {
            set_text_colour(object_display_colour[r]);
            set_text_colour(-2);
            print_text(three_letters(object_name[r].c_str()));
        } else {
            set_text_colour(element_colours[element]);
            set_text_colour(-2);
            if (line == 3) {
                snprintf(text, sizeof text, "%2d%c", value, code_page_char(' ', CHAR_DEGREE));
                print_text(text);
            } else {
                print_text(three_letters(sign_name[wrap_sign(code)]));
            }
        }
    } else if (c < r) {
        // The cell printers reset the colour themselves, so these branches return at once.
        print_aspect_cell(code, value, line, false);
        return;
    } else {
        print_midpoint_cell(code, value, line, false);
        return;
    }
    set_text_colour(-1);
}

}  // namespace

void print_aspect_grid() {
    print_chart_header();
    // Fill a grid when this run has none yet; no grid outlives its run.
    if (!aspect_grid && !fill_aspect_grid(0)) return;
    // Interpretation replaces the drawn grid; the grid must already be filled by then.
    if (settings.interpret) {
        interpret_grid_aspects();
        return;
    }
    int shown[OBJECT_COUNT];
    int count = 0;
    for (int i = 0; i <= OBJECT_LAST; i++)
        if (object_listed(i)) shown[count++] = i;
    if (count == 0) {
        print_text("Empty aspect grid.\n");
        return;
    }
    for (int ri = 0; ri < count; ri++) {
        int r = shown[ri];
        // Rules go between rows only, with crosses between columns, because this grid has no label
        // column.
        if (ri > 0) {
            for (int ci = 0; ci < count; ci++) {
                if (ci > 0) print_char(code_page_char('|', CHAR_CROSS));
                print_repeat(code_page_char('-', CHAR_HLINE), 3);
            }
            print_char('\n');
        } else if (r != 0) {
            print_char('\n');
        }
        for (int line = 2; line <= 4; line++) {
            for (int ci = 0; ci < count; ci++) {
                if (ci > 0) print_char(code_page_char('|', CHAR_VLINE));
                print_grid_cell(r, shown[ci], line);
            }
            print_char('\n');
        }
    }
}
