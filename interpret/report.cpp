#include "interpret/report.h"

// Placeholders: the chart reports are not built yet.
int print_chart_report() { return 1; }
int print_transit_report() { return 1; }
