// The modern target of the drawing layer: every primitive drawn
// anti-aliased through Cairo, with real glyphs from fonts, into a PNG, SVG
// or PDF file or into an image kept in memory for the window.  The drawing
// layer hands it device coordinates; `device_per_pixel` of them make one
// pixel of the finished picture.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/vector_output.h"

enum ModernKind { MODERN_PNG = 1, MODERN_SVG = 2, MODERN_PDF = 3, MODERN_IMAGE = 4 };
enum ModernTheme { THEME_LIGHT = 0, THEME_DARK = 1 };

struct ModernSetup {
    int kind = MODERN_PNG;
    int theme = THEME_LIGHT;
    int device_per_pixel = 8;
    int unit = 8;        // device units of one step of the layout (line widths follow it)
    int ink = 15;        // the palette colour that stands for the foreground
    int paper = 0;       // the palette colour that stands for the background
    int threads = 0;     // most threads a PNG is drawn and compressed on (at most 4); 0: the machine's
};

// How a PNG is drawn: 0 (the default) recorded, then drawn band by band on
// the threads that compress the bands; 1 in one pass straight into the
// image as it is drawn, as SVG and PDF are; more: recorded, then drawn in
// that many bands before it is compressed.  Every way gives the same
// pixels (the tests compare them).
extern int modern_png_bands;

// Whether Cairo and fontconfig could be loaded (the writer needs them).
bool modern_library_loaded();

// Chosen before the writer's open().
void set_modern_setup(const ModernSetup& setup);
extern const VectorWriter modern_writer;

// A colour as red, green and blue fractions.
struct Rgb {
    double r = 0, g = 0, b = 0;
};
// The theme's form of palette colour `colour`: `paper` is the background,
// `ink` the foreground, every other colour keeps its hue and is darkened
// (light theme) or lightened (dark theme) until it stands out from the
// background by a contrast of at least 4.5:1.
Rgb modern_colour(int colour, int theme, int ink, int paper);
// Contrast ratio of two colours as the web accessibility guidelines define it.
double contrast_ratio(const Rgb& a, const Rgb& b);

// A glyph of the symbol font centred on (x, y), its larger side `size`
// device units; false when no font of the program has it.
bool modern_glyph(unsigned long code, int x, int y, int size);
// Whether the symbol font has the character.
bool modern_font_has(unsigned long code);

// A text too wide for its cells is drawn smaller (down to four fifths of
// its size) and then cut short with an ellipsis.  Before a text that may
// run on past its cells (a whole line of the side bar), the drawing layer
// gives the right end, in device units, up to which it may run; 0 (the
// default) keeps texts within their cells.
void set_modern_text_limit(int right);

// What the last picture drew as text or glyphs, in pixels of the picture:
// the box each one covers.
struct DrawnBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;  // the text, or the glyph's UTF-8
    bool glyph = false;
    double size = 0;   // a text's font size in pixels
};
const std::vector<DrawnBox>& modern_drawn_boxes();

// The lines of the last picture in pixels, kept only while
// `modern_keep_lines` is set (the tests check the geometry with them).
struct DrawnLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;
};
extern bool modern_keep_lines;
const std::vector<DrawnLine>& modern_drawn_lines();

// Largest image the writer may allocate in bytes, 0 for no limit beyond the
// machine's (the bitmap canvas's limit applies to it too).
std::size_t modern_image_bytes(int width, int height);

// The last MODERN_IMAGE picture: 32-bit premultiplied ARGB rows, or null.
const unsigned char* modern_image(int& width, int& height, int& stride);
void release_modern_image();

// The fonts the modern style draws with (for the help and the tests).
const char* modern_text_font();
const char* modern_symbol_font();
const char* modern_cjk_font();
