// The bitmap canvas: 4 bits per pixel, two pixels per byte (the even x in
// the high nibble).  In staged output only `band_rows` rows are held, the
// first of them being canvas row `origin_y`.
#pragma once

#include <cstddef>

struct Canvas {
    int width = 0;
    int height = 0;
    int row_bytes = 0;       // (width + 1) / 2
    int band_rows = 0;       // rows held when made in stages; 0 = the whole height
    int origin_y = 0;        // canvas row of the first row held
    unsigned char* pixels = nullptr;
    // Largest buffer an allocation may take, 0 for no limit beyond the
    // machine's.  Lets a run (and the tests) stand in for a small memory.
    std::size_t memory_limit = 0;
};

extern Canvas canvas;

// Allocates `rows` rows of a width x height canvas, cleared to colour 0.
// Returns 0 (nothing allocated) when the memory cannot be had.
int allocate_canvas(int width, int height, int rows);
void release_canvas();
void reset_canvas();

// Rows held in memory: `band_rows`, or the whole height.
inline int canvas_rows_held(const Canvas& c) { return c.band_rows ? c.band_rows : c.height; }

// Pixel of held row `row` (0 = the first row held).
inline int canvas_pixel(const Canvas& c, int x, int row) {
    unsigned char b = c.pixels[static_cast<std::size_t>(row) * c.row_bytes + (x >> 1)];
    return (x & 1) ? (b & 15) : (b >> 4);
}

inline void set_canvas_pixel(Canvas& c, int x, int row, int colour) {
    unsigned char& b = c.pixels[static_cast<std::size_t>(row) * c.row_bytes + (x >> 1)];
    if (x & 1)
        b = static_cast<unsigned char>((b & 0xF0) | (colour & 15));
    else
        b = static_cast<unsigned char>((b & 0x0F) | ((colour & 15) << 4));
}

// Pixels x1..x2 of held row `row` set to `colour`: whole bytes at once, the
// odd pixel at either end by itself.  Nothing for an empty span.
void fill_canvas_row(Canvas& c, int row, int x1, int x2, int colour);
