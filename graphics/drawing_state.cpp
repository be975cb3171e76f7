/*
 * Holds the shared drawing state; a reset also zeroes its colour tables, so the colours have to be
 * derived again afterwards.
 */
#include "graphics/drawing_state.h"

#include "core/graphics_settings.h"

DrawingState drawing_state;

void reset_drawing_state() { drawing_state = DrawingState{}; }

void derive_display_colours() {
    DrawingState& gs = drawing_state;
    const GraphicsSettings& g = graphics_settings;
    int on = g.reversed ? 0 : 1, off = g.reversed ? 1 : 0;
    gs.color_on = main_colours[on];
    gs.color_off = main_colours[off];
    // Reversing swaps entries 2 and 3 between lite and gray.
    gs.color_lite = g.color ? main_colours[g.reversed ? 3 : 2] : gs.color_on;
    gs.color_gray = g.color ? main_colours[g.reversed ? 2 : 3] : gs.color_on;
    // Monochrome fills every entry with color_on, which must therefore be set before the copies
    // run.
    auto copy = [&](auto& to, const auto& from) {
        for (std::size_t i = 0; i < to.size(); i++) to[i] = g.color ? from[i] : gs.color_on;
    };
    copy(gs.main_colours, main_colours);
    copy(gs.rainbow_colours, rainbow_colours);
    copy(gs.element_colours, element_colours);
    copy(gs.aspect_colours, aspect_colours);
    copy(gs.object_colours, object_display_colour);
}
