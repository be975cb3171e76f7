// The fixed 16-colour palette every colour index of the program refers to.
#pragma once

#include <array>

struct PaletteColour {
    unsigned char red, green, blue;
};

extern const std::array<PaletteColour, 16> palette;

// The palette colour of an index, the index taken modulo 16 so that no
// stray value reads outside the table.
inline const PaletteColour& palette_colour(int index) { return palette[static_cast<unsigned>(index) & 15u]; }
