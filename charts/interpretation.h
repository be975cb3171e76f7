// The interpretation texts and chart reports that take the place of the
// position list in interpretation mode.
#pragma once

void interpret_positions();
void interpret_synastry_positions();
// The full chart report of a single chart; 0 when the aspect grid could
// not be filled.
int print_chart_report();
// The transit report of a transit comparison; 0 when the comparison grid
// could not be filled.
int print_transit_report();

// Paragraphs for the aspects of the grid, for one aspect and for one
// midpoint of the single-chart lists.
void interpret_grid_aspects();
void interpret_aspect(int a, int b);
void interpret_midpoint(int a, int b);
