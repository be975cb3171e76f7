#include "charts/interpretation.h"

// Placeholders: the interpretation texts and chart reports are not built yet.
void interpret_positions() {}
void interpret_synastry_positions() {}
int print_chart_report() { return 1; }
int print_transit_report() { return 1; }
void interpret_grid_aspects() {}
void interpret_aspect(int, int) {}
void interpret_midpoint(int, int) {}
