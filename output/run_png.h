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
// it is called from up to `threads` threads at once (no more than four),
// for different rows.  `prepare(y0, rows)`, when given, is called on the
// thread that reads rows y0 .. y0 + rows - 1 just before it reads them
// (each row once, in bands that neither overlap nor depend on one
// another), so that the rows can be made on the threads that compress
// them; it returns false when it could not make them.  With `filtered`,
// `row` fills the row already filtered with Sub (each byte less the same
// byte of the pixel before, the first pixel's bytes as they are), which
// saves a pass over the row.  False when the file could not be written.
bool write_run_png(FILE* file, int width, int height, int channels, int threads,
                   const std::function<void(int y, unsigned char* out)>& row,
                   const std::function<bool(int y0, int rows)>& prepare = {}, bool filtered = false);
