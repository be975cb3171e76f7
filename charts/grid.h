// The text aspect grid of a single chart and the configurations found in
// the grid.
#pragma once

// The text aspect grid of a single chart (_g).
void print_aspect_grid();
// Lists the aspect configurations of a grid filled without reverse.
void find_configurations();
