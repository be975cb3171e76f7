#include "charts/comparison_charts.h"

// Placeholders: the comparison charts are not built yet.
void print_comparison_grid() {}
void print_comparison_aspects() {}
void print_comparison_midpoints() {}
