#include "charts/horizon_charts.h"

// Placeholders: the horizon, space and sector charts are not built yet.
void print_horizon_chart() {}
void print_space_chart() {}
void print_sector_chart() {}
