#include "charts/aspect_grid.h"

// Placeholder: the aspect engine is not built yet, so there is no grid to release.
void release_aspect_grid() {}
