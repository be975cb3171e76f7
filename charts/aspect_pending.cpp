// Stand-ins until the text chart dispatcher and the interpretation texts are
// in the tree: no header and no interpretation paragraphs.
#include "charts/aspect_pending.h"

void print_chart_header() {}
void interpret_grid_aspects() {}
void interpret_aspect(int, int) {}
void interpret_midpoint(int, int) {}
