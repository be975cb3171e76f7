#include "charts/aspect_charts.h"

// Placeholders: the aspect engine and the charts on its grid are not built
// yet.  The fills report success and the charts print nothing.
int fill_aspect_grid(int) { return 1; }
int fill_comparison_grid(int) { return 1; }
void print_aspect_grid() {}
void find_configurations() {}
void print_aspect_list() {}
void print_midpoint_list() {}
void print_influence_chart() {}
