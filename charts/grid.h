// The text aspect grid of a single chart and the configurations found in
// the grid.
#pragma once

// The text aspect grid of a single chart (_g).
void print_aspect_grid();
// Lists the aspect configurations of a grid filled without reverse.
void find_configurations();

// Line 2, 3 or 4 of a grid cell, three characters in the cell's colour,
// in reverse video when asked, then the default colour.  An aspect cell
// holds the aspect and its orb in minutes (blank without an aspect); a
// midpoint cell the midpoint's sign and its minutes within the sign.
void print_aspect_cell(int code, int value, int line, bool reverse);
void print_midpoint_cell(int code, int value, int line, bool reverse);

// The code-page character with _k, the plain one otherwise.
char code_page_char(char plain, unsigned char code_page);
