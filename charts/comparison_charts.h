// The grid, aspect list and midpoint list of two charts kept separate.
#pragma once

#include <vector>

void print_comparison_grid();
void print_comparison_aspects();
void print_comparison_midpoints();

// The aspects of the filled comparison grid between the listed objects of
// the two charts, in the comparison aspect list's order (strongest first).
struct ComparisonAspect {
    long power;
    int p, q;  // p of the second chart, q of the first
};
std::vector<ComparisonAspect> comparison_aspect_picks();

// Whether an object of the second chart of a comparison is listed (by the
// restrictions of the relation mode).
bool listed_in_second_chart(int object);
