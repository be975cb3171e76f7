#include "graphics/graphics_pass.h"
#include "graphics/graphics_settings.h"

GraphicsSettings graphics_settings;
GraphicsState graphics_state;

// Placeholder: the graphics pass is not built yet; this draws nothing.
int run_graphics_output() { return 1; }
