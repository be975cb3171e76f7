// The grid, aspect list and midpoint list of two charts kept separate.
#pragma once

void print_comparison_grid();
void print_comparison_aspects();
void print_comparison_midpoints();
