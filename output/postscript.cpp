// PostScript output: the prolog of short procedures, then one command per
// primitive, with the state that strokes a path only when it must.
#include <cmath>

#include "core/text_output.h"
#include "core/utf8.h"
#include "output/palette.h"
#include "output/vector_output.h"

namespace {

// Writes the chart straight to the open file as short commands that the procedures in `prolog`
// carry out. ps_open writes the header and prolog, ps_begin_canvas sets the coordinates, and
// ps_finish strokes what is left and ends the document. Points and lines only add to the current
// path, while `ps` remembers how much is pending and which colour, width, cap, dash and font are
// in force. Asking for the value in force writes nothing; a new line setting or colour first
// strokes the pending path.
constexpr int PS_UNIT = 11;  // PostScript units per canvas pixel (1/11 point)

// Below language level 2, sf, rf and rc are built from basic operators; otherwise they are the
// built-in ones. `center` measures the outline of the text and puts the middle of that box on the
// given point. `el` restores the matrix before it strokes, so the line stays equally wide round a
// stretched ellipse.
const char* const prolog[] = {
    "/languagelevel where{pop languagelevel}{1}ifelse 2 lt{",
    "/sf{exch findfont exch dup type/arraytype eq{makefont}{scalefont}ifelse setfont}bind def",
    "/rf{gsave newpath",
    "4 -2 roll moveto dup 0 exch rlineto exch 0 rlineto neg 0 exch rlineto closepath",
    "fill grestore}bind def",
    "/rc{newpath",
    "4 -2 roll moveto dup 0 exch rlineto exch 0 rlineto neg 0 exch rlineto closepath",
    "clip newpath}bind def",
    "}{/sf/selectfont load def/rf/rectfill load def/rc/rectclip load def}ifelse",
    "/center{0 begin gsave dup 4 2 roll translate newpath 0 0 moveto false charpath flattenpath pathbbox "
    "/URy exch def/URx exch def/LLy exch def/LLx exch def URx LLx sub 0.5 mul LLx add neg URy LLy sub 0.5 mul "
    "LLy add neg 0 0 moveto rmoveto show grestore end}bind def",
    "/center load 0 4 dict put",
    "/c{setrgbcolor}bind def",
    "/d{moveto 0 0 rlineto}bind def",
    "/l{4 2 roll moveto lineto}bind def",
    "/t{lineto}bind def",
    // The text font in ISO Latin-1, with the hyphen, the straight quote and
    // the grave accent at their ASCII places.
    "/Courier-Latin1/Courier findfont dup length dict begin{1 index/FID ne{def}{pop pop}ifelse}forall",
    "/Encoding/ISOLatin1Encoding where{pop ISOLatin1Encoding}{StandardEncoding}ifelse 256 array copy",
    "dup 39/quotesingle put dup 45/hyphen put dup 96/grave put def currentdict end definefont pop",
    "/el{newpath matrix currentmatrix 5 1 roll translate scale 0 0 1 0 360 arc setmatrix stroke}bind def",
};

struct PsState {
    VectorSetup setup;
    int pending = 0;
    int last_x = -1, last_y = -1;
    // Cap, dash and line width start at PostScript's own defaults, so asking for a default first
    // writes nothing.
    int linecap = 0;
    int dash = 0;
    int font = 0;
    double line_width = 1.0;
    int colour = -1;
    int pw = 0, ph = 0;  // paper size in points
};

PsState ps;

FILE* out() { return ps.setup.file; }

// A stroke uses up the path and its current point, so last_x is cleared to make the next line give
// its own start.
void ps_stroke() {
    if (ps.pending >= 1) {
        fputs("stroke\n", out());
        ps.pending = 0;
        ps.last_x = -1;
    }
}

// A stroke paints the whole path with the settings of that moment, so pending lines must go out
// before the cap changes. Dash, width and colour follow the same rule.
void ps_set_linecap(int cap) {
    if (cap == ps.linecap) return;
    ps_stroke();
    fprintf(out(), "%d setlinecap\n", cap);
    ps.linecap = cap;
}

void ps_set_dash(int skip) {
    if (skip == ps.dash) return;
    ps_stroke();
    // Skip 2 gives [11 22]0 setdash, one pixel drawn and two left out; skip 0 gives an empty
    // array, a solid line.
    if (skip)
        fprintf(out(), "[%d %d", PS_UNIT, skip * PS_UNIT);
    else
        fputc('[', out());
    fputs("]0 setdash\n", out());
    ps.dash = skip;
}

void ps_line_width_set(double width) {
    if (width == ps.line_width) return;
    ps_stroke();
    fprintf(out(), "%d setlinewidth\n", static_cast<int>(width));
    ps.line_width = width;
}

// Font kinds: 1 signs, 2 objects and aspects, 3 house numbers, 4 text.
void ps_font_select(int kind) {
    if (!ps.setup.use_fonts || kind == ps.font) return;
    static const char* const face[5] = {"", "Astro", "Astro", "Times-Roman", "Courier-Latin1"};
    static const int size[5] = {0, 352, 253, 286, 110};
    // The negative height turns the glyphs upright again under the flipped y axis of
    // ps_begin_canvas.
    fprintf(out(), "/%s[%d 0 0 -%d 0 0]sf\n", face[kind], size[kind], size[kind]);
    ps.font = kind;
}

// Each point or line counts 2, so the 1001st in a path brings the count to 2002 and forces a
// stroke, which bounds the path's length.
void add_pending() {
    ps.pending += 2;
    if (ps.pending > 2000) ps_stroke();
}

int ps_open(const VectorSetup& setup) {
    ps = PsState{};
    ps.setup = setup;
    FILE* f = out();
    fputs(setup.eps ? "%!PS-Adobe-2.0 EPSF-2.0" : "%!PS-Adobe-2.0", f);
    // The title is a comment line: a line break in the name must not end it.
    std::string title;
    for (unsigned char ch : setup.title) title += ch < 32 || ch == 127 ? '?' : static_cast<char>(ch);
    fprintf(f, "\n%%%%Title: %s\n", title.c_str());
    fprintf(f, "%%%%Creator: %s %s\n", PROGRAM_NAME, PROGRAM_VERSION);
    fprintf(f, "%%%%CreationDate: %s\n", "Nov 1999");
    // There are 72 points to the inch, rounded to the nearest: 8.5 inches give 612.
    ps.pw = static_cast<int>(setup.paper_width * 72.0 + 0.5);
    ps.ph = static_cast<int>(setup.paper_height * 72.0 + 0.5);
    if (setup.eps) {
        fprintf(f, "%%%%BoundingBox: 0 0 %d %d\n", setup.width, setup.height);
        fputs("%%EndComments\n%%BeginSetup\n", f);
        for (const char* line : prolog) fprintf(f, "%s\n", line);
        fputs("%%EndSetup\n", f);
        fprintf(f, "0 0 %d %d rc\n", setup.width, setup.height);
    } else {
        fputs("%%Pages: 1 1\n%%DocumentFonts: (atend)\n", f);
        fprintf(f, "%%%%BoundingBox: %d %d %d %d\n", 9, 9, ps.pw - 9, ps.ph - 9);
        fputs("%%EndComments\n%%BeginProcSet: common\n", f);
        for (const char* line : prolog) fprintf(f, "%s\n", line);
        fputs("%%EndProcSet\n%%Page: 1 1\n", f);
    }
    ps_font_select(2);
    fputs("gsave\n", f);
    ps_line_width_set(setup.line_width / 2);
    ps.last_x = -1;
    return 1;
}

void ps_begin_canvas() {
    FILE* f = out();
    const VectorSetup& s = ps.setup;
    if (s.eps) {
        fprintf(f, "0 %d translate\n", s.height);
    } else {
        int orientation = s.paper_orientation ? *s.paper_orientation : 0;
        // An orientation of 0 is settled by the chart's shape, -1 for wider than high, and the
        // choice is stored back through the pointer.
        if (orientation == 0) orientation = s.width > s.height ? -1 : 1;
        if (s.paper_orientation) *s.paper_orientation = orientation;
        if (orientation < 0) {
            // Centres the turned chart: on 612 x 792 paper a 700 x 500 chart has its origin at
            // 556, 746, which leaves 56 points at either side and 46 above and below.
            fprintf(f, "%d %d translate\n", (ps.pw + s.height) / 2, (ps.ph + s.width) / 2);
            fputs("-90 rotate\n", f);
        } else {
            fprintf(f, "%d %d translate\n", (ps.pw - s.width) / 2, (ps.ph + s.height) / 2);
        }
    }
    fputs("1 -1 scale\n", f);
    fprintf(f, "1 %d div dup scale\n", PS_UNIT);
}

void ps_set_color(int colour) {
    if (colour == ps.colour) return;
    ps_stroke();
    const PaletteColour& p = palette_colour(colour);
    // This is 1/255: a palette value of 127 is written as 0.50.
    const double k = 0.00392156862745098;
    fprintf(out(), "%.2f %.2f %.2f c\n", p.red * k, p.green * k, p.blue * k);
    ps.colour = colour;
}

// `d` draws a line of no length, which leaves a dot only with round caps, hence cap 1.
void ps_point(int x, int y) {
    ps_set_linecap(1);
    fprintf(out(), "%d %d d\n", x, y);
    add_pending();
}

// The width is tripled for this point and then brought back, 6 to 18 to 6, and each change strokes
// what is pending.
void ps_thick_point(int x, int y) {
    ps_line_width_set(std::floor(ps.line_width * 3 + 0.5));
    ps_point(x, y);
    ps_line_width_set(std::floor(ps.line_width * 0.3333333333333333 + 0.5));
}

// The box grows by w at the left and top only: with line_width 12, x 100..200 starts at 97 and is
// 103 wide. `rf` leaves the current path alone, so nothing is stroked first.
void ps_fill_box(int x1, int y1, int x2, int y2) {
    int w = ps.setup.line_width / 4;
    fprintf(out(), "%d %d %d %d rf\n", x1 - w > 0 ? x1 - w : 0, y1 - w > 0 ? y1 - w : 0, x2 - x1 + w, y2 - y1 + w);
}

void ps_line(int x1, int y1, int x2, int y2, int skip) {
    ps_set_linecap(1);
    ps_set_dash(skip);
    if (x1 == ps.last_x && y1 == ps.last_y)
        fprintf(out(), "%d %d t\n", x2, y2);
    else
        fprintf(out(), "%d %d %d %d l\n", x1, y1, x2, y2);
    // Stored before add_pending, which may stroke and must then have the last word on last_x.
    ps.last_x = x2;
    ps.last_y = y2;
    add_pending();
}

// `el` begins with newpath and would drop pending lines, so they are stroked first. It strokes its
// own outline and adds nothing to the count.
void ps_ellipse(int x1, int y1, int x2, int y2) {
    ps_set_linecap(0);
    ps_stroke();
    ps_set_dash(0);
    fprintf(out(), "%d %d %d %d el\n", (x2 - x1) / 2, (y2 - y1) / 2, (x1 + x2) / 2, (y1 + y2) / 2);
}

void ps_centred(int kind, int x, int y, const std::string& text) {
    ps_font_select(kind);
    fprintf(out(), "%d %d(%s)center\n", x, y, postscript_string(text).c_str());
}

void ps_sign(int sign, int x, int y) { ps_centred(1, x, y, std::string(1, static_cast<char>(sign + 64))); }

void ps_house(int house, int x, int y) { ps_centred(3, x, y, std::to_string(house)); }

void ps_symbol(char ch, int x, int y) { ps_centred(2, x, y, std::string(1, ch)); }

void ps_text(const std::string& utf8, const std::string& code_page, int x, int y, int step) {
    int n = static_cast<int>(code_page.size());
    // `center` wants the middle of the text: with cells of 6 * step, half of n cells is n * 3 *
    // step, or 330 for n = 10 and step = 11.
    ps_centred(4, x + n * 3 * step, y + 5 * step, latin1_text(utf8));
}

int ps_finish() {
    ps_stroke();
    FILE* f = out();
    if (ps.setup.eps) {
        fputs("%%EOF\n", f);
    } else {
        fputs("showpage\n%%PageTrailer\n%%Trailer\n%%DocumentFonts: Times-Roman\n", f);
        if (ps.setup.use_fonts) fputs("%%+ Courier\n%%+ Astro\n", f);
    }
    return 1;
}

void ps_release() { ps.setup.file = nullptr; }

}  // namespace

// Parentheses and backslashes have a meaning inside a PostScript string, so they get a backslash.
// Bytes outside 32..126 become octal, 233 as \351, with three digits each so that a digit after
// them is not taken in.
std::string postscript_string(const std::string& text) {
    std::string s;
    for (unsigned char ch : text) {
        if (ch == '(' || ch == ')' || ch == '\\') {
            s += '\\';
            s += static_cast<char>(ch);
        } else if (ch < 32 || ch > 126) {
            char octal[8];
            snprintf(octal, sizeof octal, "\\%03o", ch);
            s += octal;
        } else {
            s += static_cast<char>(ch);
        }
    }
    return s;
}

// Gives one byte for each decoded character, to suit the Courier-Latin1 font of the prolog;
// control codes and characters above 255 become '?'.
std::string latin1_text(const std::string& utf8) {
    std::string s;
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedChar d = decode_char(utf8, i);
        i += static_cast<std::size_t>(d.length);
        const char32_t c = d.code;
        const bool shown = !d.program && ((c >= 32 && c < 127) || (c >= 160 && c <= 255));
        s += shown ? static_cast<char>(c) : '?';
    }
    return s;
}

// The null entry stands where metafile_writer has meta_outline_box, so a caller has to test it
// before calling.
const VectorWriter postscript_writer = {
    PS_UNIT, ps_open, ps_begin_canvas, ps_set_color, ps_point, ps_thick_point, ps_fill_box, nullptr,
    ps_line, ps_ellipse, ps_sign, ps_house, ps_symbol, ps_text, ps_finish, ps_release,
};

// A path still pending is dropped, not written.
void reset_postscript_state() { ps = PsState{}; }
