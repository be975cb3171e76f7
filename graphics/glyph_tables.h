// Stroke strings of the glyphs: standard and fine (twice the steps at half
// the length); a null entry is empty.
#pragma once

#include <array>

struct GlyphStrokes {
    const char* standard;
    const char* fine;
};

constexpr int SIGN_GLYPH_ALT_CAPRICORN = 13;
constexpr int OBJECT_GLYPH_ALT_URANUS = 42;
constexpr int OBJECT_GLYPH_ALT_PLUTO = 43;
constexpr int OBJECT_GLYPH_ALT_LILITH = 44;   // 44 and 45 by the Lilith digit
constexpr int OBJECT_GLYPH_SOUTH_NODE = 45;
constexpr int ASPECT_GLYPH_PARALLEL = 19;     // 19 and 20 for aspects 1 and 2

extern const GlyphStrokes sign_glyphs[14];
extern const GlyphStrokes object_glyphs[46];
extern const GlyphStrokes house_glyphs[13];
extern const GlyphStrokes aspect_glyphs[21];
extern const char* const text_font_strokes[256];
extern const std::array<unsigned short, 128> code_page_characters;
