#include "graphics/graphics_pass.h"

#include "core/text_output.h"

// Placeholder: the graphics pass is not built yet, and a pass fails.
int run_graphics_output() {
    report_not_available("The graphics output (/X)");
    return 0;
}
