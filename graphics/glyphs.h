// Astrological glyphs and text, drawn as strokes through the primitives or,
// in PostScript and metafiles when fonts are on, as font characters.
#pragma once

#include <string>

// Interprets a stroke string with the pen starting at (x, y), each step
// `glyph_scale` device units long.
void draw_strokes(const char* strokes, int x, int y);

// draw_text flags.
constexpr int TEXT_LEFT = 1;        // x is the left edge (otherwise the centre)
constexpr int TEXT_BASE = 2;        // y is 7 steps below the top (otherwise 5)
constexpr int TEXT_BACKGROUND = 4;  // fill the text's box with the background first
constexpr int TEXT_SCALED = 8;      // steps of glyph_scale (otherwise of one pixel)
constexpr int TEXT_TOP = 16;        // y is the top (when TEXT_BASE is clear)

// A line of text: UTF-8, each character drawn from the code page 850 font
// (bytes that are not UTF-8 are taken as code page bytes).
void draw_text(const std::string& text, int x, int y, int flags);
void draw_sign(int sign, int x, int y);
void draw_house_number(int house, int x, int y);
void draw_object(int object, int x, int y);
void draw_aspect(int aspect, int x, int y);

// The code page 850 form of a UTF-8 text, one byte per character; a
// character the code page lacks becomes '?'.
std::string code_page_text(const std::string& utf8);

// The UTF-8 form of one code page 850 byte.
std::string utf8_of_code_page(unsigned char b);
