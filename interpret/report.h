// The chart reports that take the place of the position list in
// interpretation mode.
#pragma once

// The full chart report of a single chart; 0 when the aspect grid could
// not be filled.
int print_chart_report();
// The transit report of a transit comparison; 0 when the comparison grid
// could not be filled.
int print_transit_report();
