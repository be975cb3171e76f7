#include "output/palette.h"

const std::array<PaletteColour, 16> palette = {{
    {0, 0, 0},        // 0 black
    {127, 0, 0},      // 1 maroon
    {0, 127, 0},      // 2 dark green
    {127, 127, 0},    // 3 orange
    {0, 0, 127},      // 4 dark blue
    {127, 0, 127},    // 5 purple
    {0, 127, 127},    // 6 dark cyan
    {191, 191, 191},  // 7 light gray
    {127, 127, 127},  // 8 dark gray
    {255, 0, 0},      // 9 red
    {0, 255, 0},      // 10 green
    {255, 255, 0},    // 11 yellow
    {0, 0, 255},      // 12 blue
    {255, 0, 255},    // 13 magenta
    {0, 255, 255},    // 14 cyan
    {255, 255, 255},  // 15 white
}};
