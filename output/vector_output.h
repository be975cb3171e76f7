// The one interface through which the vector files (PostScript, metafile,
// SVG) receive the picture: the drawing layer calls these operations as it
// draws, in device units (pixels times the writer's `unit`).
#pragma once

#include <cstdio>
#include <string>

// What a vector file needs to know of the picture before it is drawn.
struct VectorSetup {
    FILE* file = nullptr;
    std::string title;           // the output file name, for the file's own header
    int width = 0;               // canvas size in pixels
    int height = 0;
    int line_width = 10;         // base pen width in device units
    int use_fonts = 1;           // 0: everything stroked (see the graphics options)
    int eps = 0;                 // PostScript: encapsulated rather than a page
    double paper_width = 8.5;    // PostScript page, inches
    double paper_height = 11.0;
    int* paper_orientation = nullptr;  // PostScript: 0 is resolved on the page setup and kept
    int glyph_scale = 2;         // step of the glyph strokes in device units
};

struct VectorWriter {
    int unit;  // device units per canvas pixel
    // Starts the file (PostScript header, metafile buffer); 0 on failure.
    int (*open)(const VectorSetup& setup);
    // The start of the drawing: page transformation or metafile header.
    void (*begin_canvas)();
    void (*set_color)(int colour);
    void (*point)(int x, int y);
    void (*thick_point)(int x, int y);
    void (*fill_box)(int x1, int y1, int x2, int y2);
    // An outline box of thickness 1; null where four filled boxes do it.
    void (*outline_box)(int x1, int y1, int x2, int y2);
    void (*line)(int x1, int y1, int x2, int y2, int skip);
    void (*ellipse)(int x1, int y1, int x2, int y2);
    // Font output; a null entry means the writer strokes that kind.
    // Signs 1..12 and house numbers 1..12 centred at (x, y).
    void (*sign)(int sign, int x, int y);
    void (*house)(int house, int x, int y);
    // An object or aspect glyph: its character in the symbol font.
    void (*symbol)(char ch, int x, int y);
    // A line of text whose first character cell has its top left corner at
    // (x, y), cells `step` x 6 wide: `utf8` in valid UTF-8, `code_page` the
    // same characters one byte each (one cell each).
    void (*text)(const std::string& utf8, const std::string& code_page, int x, int y, int step);
    // Ends the file (trailer, or the metafile buffer written out); 0 when
    // the picture could not be completed, after reporting why.
    int (*finish)();
    // Drops whatever the writer holds (buffers) without writing.
    void (*release)();
};

extern const VectorWriter postscript_writer;
extern const VectorWriter metafile_writer;
extern const VectorWriter svg_writer;

// Largest metafile buffer that may be allocated, 0 for no limit beyond
// the machine's; lets a run (and the tests) stand in for a small memory.
extern long metafile_memory_limit;

// Puts the writers' states back to their initial values.
void reset_vector_output();

// Text for a PostScript string: "(", ")" and "\" escaped, every byte
// outside printable ASCII written as a three-digit octal escape.
std::string postscript_string(const std::string& text);

// The ISO Latin-1 form of a UTF-8 text for the PostScript text font, one
// byte per character: a character Latin-1 cannot show (or a control
// character) becomes '?', as the bitmap font does with what it lacks.
std::string latin1_text(const std::string& utf8);

// Text for XML character data and attribute values: & < > " ' as
// entities, control characters dropped, bytes that are not UTF-8 as U+FFFD.
std::string xml_text(const std::string& text);
