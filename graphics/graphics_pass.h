#pragma once
// Produces the graphic chart for the current target.  Returns 1 on success.
int run_graphics_output();
