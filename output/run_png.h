// A quick PNG writer for pictures that are mostly runs of one colour, as
// charts on their paper are: rows filtered with Sub, which turns a run of
// one colour into a run of zero bytes, and compressed by the run-length
// deflater (output/run_deflate.h) with Huffman codes made for each band of
// rows.  It packs a chart about as well as zlib's run-length
// strategy at a fraction of its work.  The bands are compressed on up to
// four threads, each band on its own, so the file does not depend on how
// many there were.
#pragma once

#include <cstdio>
#include <functional>

// Writes a PNG of `height` rows of `width` pixels, 8-bit RGB (`channels`
// 3) or RGBA (4), to `file`; `row(y, out)` fills row y's width * channels
// bytes (`out` has room for one byte more, which may be scribbled on);
// it is called from several threads at once, for different rows.
// False when the file could not be written.
bool write_run_png(FILE* file, int width, int height, int channels,
                   const std::function<void(int y, unsigned char* out)>& row);
