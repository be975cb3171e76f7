#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "output/bitmap_files.h"
#include "output/palette.h"

namespace {

// Rows of the one-bit form: bit 7 of each byte first, 1 for any colour but black.
void mono_row(const Canvas& c, int y, unsigned char* row) {
    std::memset(row, 0, (static_cast<std::size_t>(c.width) + 7) / 8);
    for (int x = 0; x < c.width; x++)
        if (canvas_pixel(c, x, y) != 0) row[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
}

// Writes every row; kept apart so that nothing with a destructor lives
// between the setjmp and a longjmp of the PNG library.
int write_rows(png_structp png, png_infop info, const Canvas& c, int color, unsigned char* mono) {
    if (setjmp(png_jmpbuf(png))) return 0;
    if (color) {
        png_set_IHDR(png, info, static_cast<png_uint_32>(c.width), static_cast<png_uint_32>(c.height), 4,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_color colours[16];
        for (int i = 0; i < 16; i++) {
            colours[i].red = palette[i].red;
            colours[i].green = palette[i].green;
            colours[i].blue = palette[i].blue;
        }
        png_set_PLTE(png, info, colours, 16);
    } else {
        png_set_IHDR(png, info, static_cast<png_uint_32>(c.width), static_cast<png_uint_32>(c.height), 1,
                     PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
    }
    // The canvas is a few flat colours in long runs: run-length matching
    // with no row filter packs it within a fifth of the default's size in
    // well under half the default's time (measured on a 1000 px wheel).
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < c.height; y++) {
        if (color) {
            png_write_row(png, c.pixels + static_cast<std::size_t>(y) * c.row_bytes);
        } else {
            mono_row(c, y, mono);
            png_write_row(png, mono);
        }
    }
    png_write_end(png, info);
    return 1;
}

// The library's own handler prints to standard error; the caller reports a
// failure in the program's words instead.
void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quiet_warning(png_structp, png_const_charp) {}

}  // namespace

int write_png(FILE* f, const Canvas& c, int color) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
    if (!png) return 0;
    png_infop info = png_create_info_struct(png);
    auto* mono = static_cast<unsigned char*>(std::malloc((static_cast<std::size_t>(c.width) + 7) / 8));
    int ok = 0;
    if (info && mono) {
        png_init_io(png, f);
        ok = write_rows(png, info, c, color, mono);
    }
    std::free(mono);
    png_destroy_write_struct(&png, &info);
    return ok;
}
