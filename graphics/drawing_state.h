// The working state of the drawing layer during one graphics pass and the
// colours the charts use.
#pragma once

#include <array>

#include "core/records.h"
#include "output/vector_output.h"

enum GraphicsTarget { TARGET_SCREEN = 0, TARGET_BITMAP = 1, TARGET_VECTOR = 2 };

struct DrawingState {
    int chart_mode = 0;        // the kind of graphic chart of this pass, 1..14
    int current_color = -1;    // colour of the last set_color; -1 = none yet
    int target = TARGET_SCREEN;
    const VectorWriter* vector = nullptr;  // the vector file being written
    int to_file = 0;
    // The picture's size and glyph size in device units: the user's
    // settings times `unit` (the settings themselves are not changed).
    int width = 480;
    int height = 480;
    int scale = 200;
    int glyph_scale = 2;       // scale / 100, in device units
    int unit = 1;              // device units per pixel
    int line_width = 10;       // base pen width of PostScript and metafiles
    int color_on = 15;
    int color_off = 0;
    int color_lite = 7;
    int color_gray = 8;
    int origin_x = 0;          // screen: the centring offset
    int origin_y = 0;
    int pen_x = 0;             // the glyph stroke interpreter's pen
    int pen_y = 0;
    int eps = 0;
    int modern = 0;            // drawn in the modern style (through Cairo)
    // Display copies of the colour options (monochrome makes them all color_on).
    std::array<int, 9> main_colours{};
    std::array<int, 8> rainbow_colours{};
    std::array<int, 4> element_colours{};
    std::array<int, ASPECT_LAST + 1> aspect_colours{};
    std::array<int, OBJECT_COUNT> object_colours{};
};

extern DrawingState drawing_state;

void reset_drawing_state();

// Derives the foreground, background and accent colours and the display
// copies of the colour options from the settings.
void derive_display_colours();
