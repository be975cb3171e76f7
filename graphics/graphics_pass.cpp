#include "graphics/graphics_pass.h"

// Placeholder: the graphics pass is not built yet; this draws nothing.
int run_graphics_output() { return 1; }
