// Writers of the bitmap canvas: X11 bitmaps in three layouts, the ASCII
// picture, Windows BMP (one band at a time) and PNG.  Each writes to an open
// stream and leaves the checking of the writes to the file writer.
#pragma once

#include <cstdio>
#include <string>

#include "output/canvas.h"

// The C identifier an X11 bitmap names its arrays with, made from a file
// name: the name without its directories and its last extension, every
// byte that cannot stand in an identifier replaced by '_', a leading digit
// preceded by '_'; "bitmap" when nothing is left.
std::string x11_identifier(const std::string& file_name);

// Mode 'N' normal, 'C' compacted, 'V' very compact (16-bit items).
// A pixel is dark (a 1 bit) when it is black, or with `reversed` when it
// is not white.
void write_x11_bitmap(FILE* f, const Canvas& c, const std::string& identifier, char mode, int reversed);

// One character per pixel: the colour as a hexadecimal digit, or in
// monochrome '#' for black and '-' for any other colour.
void write_ascii_bitmap(FILE* f, const Canvas& c, int color);

// Writes the rows held in the canvas, bottom row first; the bottom band of
// a staged canvas (and an unstaged one) starts with the header and palette.
// 4 bits per pixel in colour, 1 bit in monochrome (1 for any colour but black).
void write_bmp_band(FILE* f, const Canvas& c, int color);

// The whole canvas as a PNG: a 16-colour palette image in colour, a
// one-bit grey image (white for any colour but black) in monochrome.
// Returns 0 when the PNG library reports an error.
int write_png(FILE* f, const Canvas& c, int color);
