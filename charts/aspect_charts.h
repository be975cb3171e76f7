// The aspect engine's fills and the text charts built on the aspect grid:
// the aspect grid and its configurations, the aspect and midpoint lists and
// the influence chart.
#pragma once

// Fills the single-chart aspect grid; returns 1, or 0 when the grid could
// not be allocated.
int fill_aspect_grid(int reverse);
// Fills the grid comparing the two charts of a comparison, with midpoints
// instead of aspects when `midpoints` is set; returns 1 or 0 likewise.
int fill_comparison_grid(int midpoints);

void print_aspect_grid();
void find_configurations();
void print_aspect_list();
void print_midpoint_list();
void print_influence_chart();
