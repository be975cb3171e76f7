// The graphics pass of the per-run action.
#pragma once

// Produces the graphic chart for the current target.  Returns 1 on success,
// 0 after it has shown an error.
int run_graphics_output();
