// The Cairo writer.  Lines of one colour and dash collect in one path that is
// stroked when anything else is drawn; caps and joins are round, so the
// stroke glyphs come out as smooth pen strokes.  Text is set in a sans font,
// characters it lacks in the CJK font, each run of text squeezed into the
// cells the layout gave it so that no text runs into its neighbour.
#include "output/cairo_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <atomic>
#include <system_error>
#include <thread>

#include "core/text_output.h"
#include "core/utf8.h"
#include "output/cairo_library.h"
#include "output/palette.h"
#include "output/run_png.h"

namespace {

// The loaded libraries; set before anything is drawn.
const CairoLibrary* C = nullptr;

constexpr const char* TEXT_FONT = "DejaVu Sans";
constexpr const char* SYMBOL_FONT = "Symbola";
constexpr const char* CJK_FONT = "Noto Sans CJK SC";

// One font found through fontconfig, with the characters it covers.
struct Font {
    cairo_font_face_t* face = nullptr;
    FcCharSet* charset = nullptr;
    bool tried = false;
};

Font load_font(const char* family) {
    Font f;
    f.tried = true;
    FcPattern* pattern = C->FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return f;
    C->FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    C->FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = C->FcFontMatch(nullptr, pattern, &result);
    C->FcPatternDestroy(pattern);
    if (!match) return f;
    FcChar8* found = nullptr;
    // fontconfig offers some other font when the family is missing; a
    // missing font is treated as missing rather than as a wrong one.
    if (C->FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch ||
        C->FcStrCmpIgnoreCase(found, reinterpret_cast<const FcChar8*>(family)) != 0) {
        C->FcPatternDestroy(match);
        return f;
    }
    FcCharSet* cs = nullptr;
    if (C->FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch) f.charset = C->FcCharSetCopy(cs);
    f.face = C->cairo_ft_font_face_create_for_pattern(match);
    C->FcPatternDestroy(match);
    return f;
}

// The fonts are found once and kept for the life of the program.
Font& font(int which) {
    static Font fonts[3];
    Font& f = fonts[which];
    if (!f.tried) f = load_font(which == 0 ? TEXT_FONT : which == 1 ? SYMBOL_FONT : CJK_FONT);
    return f;
}
Font& text_font() { return font(0); }
Font& symbol_font() { return font(1); }
Font& cjk_font() { return font(2); }

bool has(const Font& f, unsigned long code) {
    return f.face && f.charset && C->FcCharSetHasChar(f.charset, static_cast<FcChar32>(code));
}

// One drawing operation of a PNG picture.  The picture is drawn once into
// a list of these and then replayed into horizontal bands of the image on
// a few threads, each band through its own Cairo surface and context: no
// Cairo object but the fonts (which Cairo locks itself) is used by two
// threads.  SVG, PDF and the window's image carry each operation out at
// once on their one context.
enum class OpKind : std::uint8_t {
    source_rgb, line_width, dash, no_dash, line_cap, antialias, move_to, line_to, new_sub_path, arc,
    rectangle, save, restore, translate, scale, stroke, fill, paint, font_face, font_size, show_text,
};
struct Op {
    OpKind kind;
    int number = 0;               // a cap or antialias mode, a text's index
    double v[5] = {};
    cairo_font_face_t* face = nullptr;
    // The first operation of a piece of geometry (a sub-path, a dot, a
    // box, a run of text) holds how many operations the piece has and the
    // rows of pixels its ink can touch; a band those rows miss skips it.
    // Nothing outside a piece is ever skipped.
    std::uint32_t count = 0;
    int first_row = 0, last_row = 0;
};

struct ModernState {
    ModernSetup setup;
    VectorSetup file;
    cairo_surface_t* surface = nullptr;
    // The context that measures text; it draws too unless `recording`.
    cairo_t* cr = nullptr;
    cairo_surface_t* measure_surface = nullptr;  // a pixel for the measuring context of a PNG
    bool recording = false;
    std::vector<Op> ops;
    std::vector<std::string> texts;  // of show_text operations
    double path_x = 0, path_y = 0;   // the open path's current point
    std::size_t piece = 0;           // where the last piece starts in ops
    std::size_t piece_end = 0;       // and ends (while nothing follows it, it may grow)
    int colour = -1;
    int path_colour = -1;
    int path_skip = -1;
    bool path_open = false;
    double line_width = 1.0;
    bool square_dots = false;  // dotted lines as square dots (small dots in images)
    std::vector<DrawnBox> boxes;
    std::vector<DrawnLine> lines;
    Rgb colours[16];  // the theme's form of each palette colour
    bool write_failed = false;
    bool painted = false;  // the opaque paper covers the picture
};

ModernState modern;
ModernSetup next_setup;

// The image kept for the window.
cairo_surface_t* kept_image = nullptr;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Rgb& c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

Rgb theme_paper(int theme) { return theme == THEME_DARK ? Rgb{0.09, 0.10, 0.12} : Rgb{1.0, 1.0, 1.0}; }
Rgb theme_ink(int theme) { return theme == THEME_DARK ? Rgb{0.92, 0.92, 0.92} : Rgb{0.10, 0.10, 0.12}; }

cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
    FILE* f = static_cast<FILE*>(closure);
    if (length && std::fwrite(data, 1, length, f) != length) {
        modern.write_failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Whether every pixel of the image is opaque.
bool opaque(const unsigned char* data, int w, int h, int stride) {
    for (int y = 0; y < h; y++) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint32_t all = 0xff000000u;
        for (int x = 0; x < w; x++) all &= words[x];
        if (all != 0xff000000u) return false;
    }
    return true;
}

// The image as a PNG: 8-bit RGB when every pixel is opaque (the alpha
// channel would say nothing), RGBA otherwise.  Cairo keeps premultiplied
// ARGB words.  Once the opaque paper covers the picture every pixel stays
// opaque, since everything is drawn over it in opaque colours.
bool draw_rows(int w, int h, int y0, int y1, bool clear, std::vector<unsigned char>& scratch, int& top);

// A row of opaque pixels as bytes R, G, B: each word 0xAARRGGBB, four
// pixels at a time as three words of their bytes, then one at a time (with
// a byte the next pixel overwrites: the row has room for it).  The words
// are stored in the machine's little-endian order.
void rgb_row(const std::uint32_t* words, int w, unsigned char* out) {
    auto rgb = [&](int x) { return __builtin_bswap32(words[x]) >> 8; };
    int x = 0;
    for (; x + 4 <= w; x += 4, out += 12) {
        const std::uint32_t a = rgb(x), b = rgb(x + 1), c = rgb(x + 2), d = rgb(x + 3);
        const std::uint32_t three[3] = {a | b << 24, b >> 8 | c << 16, c >> 16 | d << 8};
        std::memcpy(out, three, 12);
    }
    for (; x < w; x++, out += 3) {
        const std::uint32_t one = rgb(x);
        std::memcpy(out, &one, 4);
    }
}

// The same row filtered with PNG's Sub: each pixel's bytes less those of
// the pixel before (the first pixel's as they are), subtracted byte by
// byte four words at a time, then packed as rgb_row() packs them.
void sub_rgb_row(const std::uint32_t* words, int w, unsigned char* out) {
    typedef unsigned char Bytes16 __attribute__((vector_size(16)));
    auto rgb = [](std::uint32_t v) { return __builtin_bswap32(v) >> 8; };
    if (w <= 0) return;
    std::uint32_t one = rgb(words[0]);
    std::memcpy(out, &one, 4);
    out += 3;
    int x = 1;
    for (; x + 4 <= w; x += 4, out += 12) {
        Bytes16 now, before;
        std::memcpy(&now, words + x, 16);
        std::memcpy(&before, words + x - 1, 16);
        const Bytes16 difference = now - before;
        std::uint32_t d[4];
        std::memcpy(d, &difference, 16);
        const std::uint32_t p = rgb(d[0]), q = rgb(d[1]), r = rgb(d[2]), t = rgb(d[3]);
        const std::uint32_t three[3] = {p | q << 24, q >> 8 | r << 16, r >> 16 | t << 8};
        std::memcpy(out, three, 12);
    }
    for (; x < w; x++, out += 3) {
        const std::uint32_t a = words[x], b = words[x - 1];
        constexpr std::uint32_t HIGH = 0x80808080u;
        one = rgb(((a | HIGH) - (b & ~HIGH)) ^ ((a ^ ~b) & HIGH));
        std::memcpy(out, &one, 4);
    }
}

// Each thread's room for drawing a band, kept from band to band, and the
// row of the picture its first row is.
thread_local std::vector<unsigned char> band_scratch;
thread_local int band_top = 0;

// The recorded picture, opaque, as a PNG: each band drawn on the thread
// that compresses it, straight from the band's own rows; the whole image is
// never held.
bool write_recorded_png(FILE* f, int w, int h, int threads) {
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    const bool ok = write_run_png(
        f, w, h, 3, threads,
        [&](int y, unsigned char* out) {
            sub_rgb_row(reinterpret_cast<const std::uint32_t*>(band_scratch.data() + (y - band_top) * stride), w, out);
        },
        [&](int y0, int rows) { return draw_rows(w, h, y0, y0 + rows, false, band_scratch, band_top); }, true);
    // (The helper threads' room goes with them; this thread's is let go.)
    std::vector<unsigned char>().swap(band_scratch);
    return ok;
}

int write_image_png(FILE* f, cairo_surface_t* image, bool painted, int threads) {
    const int w = C->cairo_image_surface_get_width(image), h = C->cairo_image_surface_get_height(image);
    const int stride = C->cairo_image_surface_get_stride(image);
    const unsigned char* data = C->cairo_image_surface_get_data(image);
    if (painted || opaque(data, w, h, stride))
        return write_run_png(f, w, h, 3, threads, [&](int y, unsigned char* out) {
            rgb_row(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride), w, out);
        });
    return write_run_png(f, w, h, 4, threads, [&](int y, unsigned char* out) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < w; x++, out += 4) {
            const std::uint32_t v = words[x];
            const unsigned a = v >> 24;
            auto channel = [&](unsigned c) { return static_cast<unsigned char>(a ? (c * 255 + a / 2) / a : 0); };
            out[0] = channel((v >> 16) & 255);
            out[1] = channel((v >> 8) & 255);
            out[2] = channel(v & 255);
            out[3] = static_cast<unsigned char>(a);
        }
    });
}

double px(int device) { return static_cast<double>(device) / modern.setup.device_per_pixel; }

// Carries out one operation on a context.
void run_op(const Op& op, cairo_t* cr, const std::vector<std::string>& texts) {
    const double* v = op.v;
    switch (op.kind) {
        case OpKind::source_rgb: C->cairo_set_source_rgb(cr, v[0], v[1], v[2]); break;
        case OpKind::line_width: C->cairo_set_line_width(cr, v[0]); break;
        case OpKind::dash: C->cairo_set_dash(cr, v, 2, v[2]); break;
        case OpKind::no_dash: C->cairo_set_dash(cr, nullptr, 0, 0.0); break;
        case OpKind::line_cap: C->cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(op.number)); break;
        case OpKind::antialias: C->cairo_set_antialias(cr, static_cast<cairo_antialias_t>(op.number)); break;
        case OpKind::move_to: C->cairo_move_to(cr, v[0], v[1]); break;
        case OpKind::line_to: C->cairo_line_to(cr, v[0], v[1]); break;
        case OpKind::new_sub_path: C->cairo_new_sub_path(cr); break;
        case OpKind::arc: C->cairo_arc(cr, v[0], v[1], v[2], v[3], v[4]); break;
        case OpKind::rectangle: C->cairo_rectangle(cr, v[0], v[1], v[2], v[3]); break;
        case OpKind::save: C->cairo_save(cr); break;
        case OpKind::restore: C->cairo_restore(cr); break;
        case OpKind::translate: C->cairo_translate(cr, v[0], v[1]); break;
        case OpKind::scale: C->cairo_scale(cr, v[0], v[1]); break;
        case OpKind::stroke: C->cairo_stroke(cr); break;
        case OpKind::fill: C->cairo_fill(cr); break;
        case OpKind::paint: C->cairo_paint(cr); break;
        case OpKind::font_face: C->cairo_set_font_face(cr, op.face); break;
        case OpKind::font_size: C->cairo_set_font_size(cr, v[0]); break;
        case OpKind::show_text: C->cairo_show_text(cr, texts[static_cast<std::size_t>(op.number)].c_str()); break;
    }
}

// Draws the operation, or keeps it for the bands.
void emit(OpKind kind, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0) {
    Op op{kind, 0, {a, b, c, d, e}, nullptr};
    if (modern.recording)
        modern.ops.push_back(op);
    else
        run_op(op, modern.cr, modern.texts);
}
void emit_mode(OpKind kind, int mode) {
    Op op{kind, mode, {}, nullptr};
    if (modern.recording)
        modern.ops.push_back(op);
    else
        run_op(op, modern.cr, modern.texts);
}
void emit_face(cairo_font_face_t* face) {
    Op op{OpKind::font_face, 0, {}, face};
    if (modern.recording)
        modern.ops.push_back(op);
    else
        run_op(op, modern.cr, modern.texts);
}
void emit_text(const std::string& text) {
    if (!modern.recording) {
        C->cairo_show_text(modern.cr, text.c_str());
        return;
    }
    modern.ops.push_back({OpKind::show_text, static_cast<int>(modern.texts.size()), {}, nullptr});
    modern.texts.push_back(text);
}

// The next operations make a piece of geometry; cover() gives its ink's
// top and bottom in drawing units, and may be called again as it grows.
void begin_piece() { modern.piece = modern.ops.size(); }
void cover(double top, double bottom) {
    if (!modern.recording || modern.piece >= modern.ops.size()) return;
    Op& first = modern.ops[modern.piece];
    // Two pixels more on either side hold the antialiasing with room to spare.
    const double unit = modern.setup.device_per_pixel;
    const int lo = static_cast<int>(std::floor(top / unit)) - 2, hi = static_cast<int>(std::ceil(bottom / unit)) + 2;
    if (first.count == 0) {
        first.first_row = lo;
        first.last_row = hi;
    } else {
        first.first_row = std::min(first.first_row, lo);
        first.last_row = std::max(first.last_row, hi);
    }
    first.count = static_cast<std::uint32_t>(modern.ops.size() - modern.piece);
    modern.piece_end = modern.ops.size();
}
// Whether the last piece is the last thing recorded, so that it may grow.
bool piece_open() { return modern.recording && modern.piece_end == modern.ops.size() && modern.piece < modern.ops.size(); }

void apply_colour(int colour) {
    const Rgb& c = modern.colours[colour & 15];
    emit(OpKind::source_rgb, c.r, c.g, c.b);
}

// A context's transformation (the band's first row at the top, then the
// device units' scale), pens and font options.
void set_up_context(cairo_t* cr, int first_row) {
    if (first_row) C->cairo_translate(cr, 0.0, -first_row);
    double scale = 1.0 / modern.setup.device_per_pixel;
    if (modern.setup.kind == MODERN_PDF) scale *= 0.75;
    C->cairo_scale(cr, scale, scale);
    C->cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    C->cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    C->cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // Unhinted text, placed where the layout puts it: the PNG then shows
    // what the SVG and the PDF show.
    cairo_font_options_t* options = C->cairo_font_options_create();
    C->cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    C->cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    C->cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    C->cairo_set_font_options(cr, options);
    C->cairo_font_options_destroy(options);
}

// Strokes the open path of lines.
void flush_path() {
    if (!modern.path_open) return;
    apply_colour(modern.path_colour);
    emit(OpKind::line_width, modern.line_width);
    if (modern.path_skip > 0) {
        // A dotted line: round dots one line width across, spaced by the
        // skip.  Dots of two pixels or less in an image are short dashes of
        // the same ink under Cairo's quicker antialiasing: at that size they
        // look the same, for a fraction of the round caps' work.
        const double gap = modern.line_width * (1.0 + modern.path_skip);
        if (modern.square_dots) {
            const double side = modern.line_width * M_PI / 4;
            // Each dash centred where a round dot would be.
            emit(OpKind::dash, side, gap - side, side / 2);
            emit_mode(OpKind::line_cap, CAIRO_LINE_CAP_BUTT);
            emit_mode(OpKind::antialias, CAIRO_ANTIALIAS_FAST);
        } else {
            emit(OpKind::dash, 0.0, gap, 0.0);
        }
    }
    emit(OpKind::stroke);
    if (modern.path_skip > 0) {
        emit(OpKind::no_dash);
        emit_mode(OpKind::line_cap, CAIRO_LINE_CAP_ROUND);
        emit_mode(OpKind::antialias, CAIRO_ANTIALIAS_GOOD);
    }
    modern.path_open = false;
}

int modern_open(const VectorSetup& setup) {
    C = cairo_library();
    if (!C) return 0;
    release_modern_image();
    modern = ModernState{};
    modern.setup = next_setup;
    modern.file = setup;
    for (int i = 0; i < 16; i++) modern.colours[i] = modern_colour(i, modern.setup.theme, modern.setup.ink, modern.setup.paper);
    const int w = setup.width, h = setup.height;
    // A PNG is recorded and drawn in bands at the end (see modern_png_bands).
    modern.recording = modern.setup.kind == MODERN_PNG && modern_png_bands != 1;
    switch (modern.setup.kind) {
        case MODERN_SVG:
            modern.surface = C->cairo_svg_surface_create_for_stream(write_to_file, setup.file, w, h);
            C->cairo_svg_surface_set_document_unit(modern.surface, CAIRO_SVG_UNIT_PX);
            break;
        case MODERN_PDF:
            // 96 pixels to the inch: the page is as large as the picture on a screen.
            modern.surface = C->cairo_pdf_surface_create_for_stream(write_to_file, setup.file, w * 0.75, h * 0.75);
            break;
        default:
            if (!modern.recording) modern.surface = C->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    if (!modern.recording && C->cairo_surface_status(modern.surface) != CAIRO_STATUS_SUCCESS) {
        C->cairo_surface_destroy(modern.surface);
        modern.surface = nullptr;
        return 0;
    }
    if (modern.setup.kind == MODERN_PDF) {
        C->cairo_pdf_surface_set_metadata(modern.surface, CAIRO_PDF_METADATA_TITLE, setup.title.c_str());
        C->cairo_pdf_surface_set_metadata(modern.surface, CAIRO_PDF_METADATA_CREATOR, "Orrerium");
    }
    // The text of a recorded PNG is measured meanwhile on a context of one
    // pixel with the same transformation and font options, which measures
    // as the image would.
    if (modern.recording) {
        modern.measure_surface = C->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        modern.cr = C->cairo_create(modern.measure_surface);
    } else {
        modern.cr = C->cairo_create(modern.surface);
    }
    set_up_context(modern.cr, 0);
    // A line is 0.85 of a layout step wide: at least a pixel and a half on
    // the default canvas, and heavier on larger ones.
    modern.line_width = std::max(0.85 * modern.setup.unit, 1.1 * modern.setup.device_per_pixel);
    const bool image = modern.setup.kind != MODERN_SVG && modern.setup.kind != MODERN_PDF;
    modern.square_dots = image && modern.line_width <= 2.0 * modern.setup.device_per_pixel;
    return 1;
}

void modern_begin_canvas() {
    Rgb p = theme_paper(modern.setup.theme);
    emit(OpKind::source_rgb, p.r, p.g, p.b);
    emit(OpKind::paint);
    modern.painted = true;
}

void modern_set_color(int colour) {
    if (colour != modern.colour && modern.path_open && colour != modern.path_colour) flush_path();
    modern.colour = colour;
}

void dot(int x, int y, double radius) {
    flush_path();
    apply_colour(modern.colour);
    begin_piece();
    emit(OpKind::new_sub_path);
    emit(OpKind::arc, x, y, radius, 0.0, 2 * M_PI);
    cover(y - radius, y + radius);
    emit(OpKind::fill);
}

void modern_point(int x, int y) { dot(x, y, modern.line_width * 0.6); }
void modern_thick_point(int x, int y) { dot(x, y, modern.setup.unit * 1.6); }

void modern_fill_box(int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return;
    flush_path();
    apply_colour(modern.colour);
    begin_piece();
    emit(OpKind::rectangle, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    cover(y1, y2 + 1);
    emit(OpKind::fill);
}

void modern_line(int x1, int y1, int x2, int y2, int skip) {
    if (skip < 0) skip = 0;
    if (modern.path_open && (modern.path_colour != modern.colour || modern.path_skip != skip)) flush_path();
    // A line that goes on from the last one's end continues its path.
    // A sub-path is a piece of its own; a line that goes on from it joins it.
    const bool goes_on = modern.path_open && modern.path_x == x1 && modern.path_y == y1 &&
                         (!modern.recording || piece_open());
    if (!goes_on) {
        begin_piece();
        emit(OpKind::move_to, x1, y1);
    }
    emit(OpKind::line_to, x2, y2);
    const double half = modern.line_width / 2;
    cover(std::min(y1, y2) - half, std::max(y1, y2) + half);
    modern.path_x = x2;
    modern.path_y = y2;
    if (modern_keep_lines) modern.lines.push_back({px(x1), px(y1), px(x2), px(y2), modern.colour});
    modern.path_open = true;
    modern.path_colour = modern.colour;
    modern.path_skip = skip;
}

void modern_ellipse(int x1, int y1, int x2, int y2) {
    flush_path();
    double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    begin_piece();
    emit(OpKind::save);
    emit(OpKind::translate, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
    emit(OpKind::scale, rx, ry);
    emit(OpKind::new_sub_path);
    emit(OpKind::arc, 0.0, 0.0, 1.0, 0.0, 2 * M_PI);
    emit(OpKind::restore);
    cover(y1 - modern.line_width / 2, y2 + modern.line_width / 2);
    apply_colour(modern.colour);
    emit(OpKind::line_width, modern.line_width);
    emit(OpKind::stroke);
}

// Runs of text that one font draws.
struct Run {
    std::string text;
    Font* font;
};

std::vector<Run> runs_of(const std::string& utf8) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < utf8.size();) {
        int n = utf8_length(utf8, i);
        if (n == 0) n = 1;
        unsigned long code = n == 1 ? static_cast<unsigned char>(utf8[i]) : utf8_character(utf8, i, n);
        Font* f = &text_font();
        if (!has(*f, code)) {
            if (has(cjk_font(), code))
                f = &cjk_font();
            else if (has(symbol_font(), code))
                f = &symbol_font();
        }
        if (runs.empty() || runs.back().font != f) runs.push_back({"", f});
        runs.back().text.append(utf8, i, n);
        i += n;
    }
    return runs;
}

// Right end, in device units, up to which a text that overflows its cells
// may run; 0 keeps every text within its own cells.
int text_limit = 0;

// The text less its last character.
std::string without_last(const std::string& utf8) {
    std::size_t end = utf8.size();
    while (end > 0 && (static_cast<unsigned char>(utf8[end - 1]) & 0xC0) == 0x80) end--;
    return utf8.substr(0, end > 0 ? end - 1 : 0);
}

void modern_text(const std::string& utf8, const std::string& code_page, int x, int y, int step) {
    flush_path();
    cairo_t* cr = modern.cr;
    const int cells = static_cast<int>(code_page.size());
    const double box_width = 6.0 * step * cells, box_height = 8.0 * step;
    const double normal = 8.6 * step;
    double size = normal;
    std::string shown = utf8;
    std::vector<Run> runs = runs_of(shown);
    auto measure = [&](double s) {
        double total = 0;
        for (Run& r : runs) {
            if (!r.font->face) continue;
            C->cairo_set_font_face(cr, r.font->face);
            C->cairo_set_font_size(cr, s);
            cairo_text_extents_t e;
            C->cairo_text_extents(cr, r.text.c_str(), &e);
            total += e.x_advance;
        }
        return total;
    };
    double width = measure(size);
    // Within its cells (less one step of the cells' own spacing), centred
    // as the cells would place it.
    const double room = box_width - 0.6 * step;
    double left = x + (box_width - width) / 2.0;
    if (width > room && width > 0) {
        // Too wide: it may run on to the limit its caller allows, drawn a
        // little smaller, but never below four fifths of the size, so that
        // it stays readable; what still does not fit ends in an ellipsis.
        const double wide = std::max(room, static_cast<double>(text_limit - x) - 0.3 * step);
        const double smallest = 0.8 * normal;
        // A label of a few letters (a direction, an angle) is only made
        // smaller: cut short it would say nothing.
        if (width * smallest / normal <= wide || cells <= 3) {
            size = std::min(normal, normal * wide / width);
        } else {
            size = smallest;
            while (!shown.empty()) {
                shown = without_last(shown);
                while (!shown.empty() && shown.back() == ' ') shown.pop_back();
                runs = runs_of(shown + "\u2026");
                if (measure(size) <= wide) break;
            }
            shown += "\u2026";
            runs = runs_of(shown);
        }
        width = measure(size);
        left = wide > room ? x + 0.3 * step : x + (box_width - width) / 2.0;
    }
    double pen = left;
    const double baseline = y + 6.9 * step - (normal - size) * 0.35;
    apply_colour(modern.colour);
    for (Run& r : runs) {
        if (!r.font->face) continue;
        emit_face(r.font->face);
        emit(OpKind::font_size, size);
        begin_piece();
        emit(OpKind::move_to, pen, baseline);
        emit_text(r.text);
        C->cairo_set_font_face(cr, r.font->face);
        C->cairo_set_font_size(cr, size);
        cairo_text_extents_t e;
        C->cairo_text_extents(cr, r.text.c_str(), &e);
        // The ink, and a font size more either way for what the extents
        // might leave out.
        cover(baseline + e.y_bearing - size, baseline + e.y_bearing + e.height + size);
        pen += e.x_advance;
    }
    modern.boxes.push_back({px(static_cast<int>(left)), px(y + static_cast<int>(0.5 * step)),
                            px(static_cast<int>(left + width)), px(y + static_cast<int>(box_height)), shown, false,
                            size / modern.setup.device_per_pixel});
}

// The most threads the PNG's drawing and compression use.
int png_threads() {
    int n = std::min(4, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    if (modern.setup.threads > 0) n = std::min(n, modern.setup.threads);
    return n;
}

// Rows a band is drawn beyond its own on either side: Cairo clips what it
// draws to the surface, and where a line is cut at the surface's edge the
// row beside the cut can come out a shade different from the whole
// picture's.  Drawn with the rows beside it and then copied without them,
// each row of a band is the one the whole picture has.
constexpr int BAND_MARGIN = 4;

// Draws the recorded operations for rows y0 .. y1 - 1 of the picture and
// the margin beside them, through a surface of its own, into `scratch`
// (rows of w pixels of 32 bits), whose first row is row `top` of the
// picture.  Operations of pieces that miss the rows are skipped.  The
// transformation differs from the whole picture's by whole pixels only.
// The rows start transparent when `clear`; else whatever they held is
// covered by the opaque paper painted first.
bool draw_rows(int w, int h, int y0, int y1, bool clear, std::vector<unsigned char>& scratch, int& top) {
    const int stride = w * 4;
    top = std::max(0, y0 - BAND_MARGIN);
    const int bottom = std::min(h, y1 + BAND_MARGIN);
    const std::size_t bytes = static_cast<std::size_t>(bottom - top) * stride;
    if (clear)
        scratch.assign(bytes, 0);
    else if (scratch.size() < bytes)
        scratch.resize(bytes);
    cairo_surface_t* band =
        C->cairo_image_surface_create_for_data(scratch.data(), CAIRO_FORMAT_ARGB32, w, bottom - top, stride);
    cairo_t* cr = C->cairo_create(band);
    set_up_context(cr, top);
    // A stroke or fill whose every piece missed the rows has an empty path,
    // which draws nothing: it is skipped too.
    bool path = false;
    const std::size_t n = modern.ops.size();
    for (std::size_t i = 0; i < n;) {
        const Op& op = modern.ops[i];
        if (op.count && (op.last_row < top || op.first_row >= bottom)) {
            i += op.count;
            continue;
        }
        if (op.kind == OpKind::stroke || op.kind == OpKind::fill) {
            if (path) run_op(op, cr, modern.texts);
            path = false;
        } else if (op.kind == OpKind::show_text) {
            run_op(op, cr, modern.texts);
            path = false;  // the text's own piece; it leaves no path
        } else {
            path = path || op.count;
            run_op(op, cr, modern.texts);
        }
        i++;
    }
    const bool ok = C->cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    C->cairo_destroy(cr);
    C->cairo_surface_finish(band);
    C->cairo_surface_destroy(band);
    return ok;
}

// Draws the whole image in bands on up to `threads` threads.
bool draw_bands(cairo_surface_t* image, int threads) {
    const int w = C->cairo_image_surface_get_width(image), h = C->cairo_image_surface_get_height(image);
    const int stride = C->cairo_image_surface_get_stride(image);
    unsigned char* data = C->cairo_image_surface_get_data(image);
    if (!data) return false;
    const int bands = std::clamp(modern_png_bands > 1 ? modern_png_bands : 4 * threads, 1, h);
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        std::vector<unsigned char> scratch;
        for (int b; (b = next.fetch_add(1)) < bands;) {
            const int y0 = static_cast<int>(static_cast<long long>(h) * b / bands);
            const int y1 = static_cast<int>(static_cast<long long>(h) * (b + 1) / bands);
            int top = 0;
            if (!draw_rows(w, h, y0, y1, true, scratch, top)) failed = true;
            // The band's own rows, without the margin.
            for (int y = y0; y < y1; y++)
                std::memcpy(data + static_cast<std::size_t>(y) * stride,
                            scratch.data() + static_cast<std::size_t>(y - top) * w * 4, static_cast<std::size_t>(w) * 4);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(threads, bands); t++) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the bands left are drawn by the threads there are
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    C->cairo_surface_mark_dirty(image);
    return !failed;
}

int modern_finish() {
    flush_path();
    int ok = 1;
    C->cairo_destroy(modern.cr);
    modern.cr = nullptr;
    if (modern.measure_surface) C->cairo_surface_destroy(modern.measure_surface);
    modern.measure_surface = nullptr;
    if (modern.setup.kind == MODERN_PNG) {
        // Once the paper is painted the picture is opaque whatever is
        // drawn, and each band of the file is drawn on the thread that
        // compresses it; otherwise the whole picture is drawn first, to see
        // whether it has transparent pixels.
        const int w = modern.file.width, h = modern.file.height;
        if (modern.recording && modern.painted && modern_png_bands == 0) {
            if (!write_recorded_png(modern.file.file, w, h, png_threads())) ok = 0;
        } else {
            if (modern.recording) {
                modern.surface = C->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
                if (C->cairo_surface_status(modern.surface) != CAIRO_STATUS_SUCCESS || !draw_bands(modern.surface, png_threads()))
                    ok = 0;
            }
            C->cairo_surface_flush(modern.surface);
            if (ok && !write_image_png(modern.file.file, modern.surface, modern.painted, png_threads())) ok = 0;
        }
        std::vector<Op>().swap(modern.ops);
        std::vector<std::string>().swap(modern.texts);
    } else if (modern.setup.kind == MODERN_IMAGE) {
        C->cairo_surface_flush(modern.surface);
        kept_image = C->cairo_surface_reference(modern.surface);
    }
    if (modern.setup.kind != MODERN_IMAGE && modern.surface) {
        C->cairo_surface_finish(modern.surface);
        if (C->cairo_surface_status(modern.surface) != CAIRO_STATUS_SUCCESS) ok = 0;
    }
    if (modern.write_failed) ok = 0;
    C->cairo_surface_destroy(modern.surface);
    modern.surface = nullptr;
    // A failed write is reported by the file writer, naming the file.
    if (!ok && !modern.write_failed && !(modern.file.file && ferror(modern.file.file)))
        show_error("The Cairo library could not draw the picture.");
    return ok;
}

void modern_release() {
    if (modern.cr) C->cairo_destroy(modern.cr);
    if (modern.measure_surface) C->cairo_surface_destroy(modern.measure_surface);
    modern.measure_surface = nullptr;
    std::vector<Op>().swap(modern.ops);
    std::vector<std::string>().swap(modern.texts);
    if (modern.surface) C->cairo_surface_destroy(modern.surface);
    modern.cr = nullptr;
    modern.surface = nullptr;
    modern.path_open = false;
}

}  // namespace

void set_modern_setup(const ModernSetup& setup) { next_setup = setup; }

int modern_png_bands = 0;

double contrast_ratio(const Rgb& a, const Rgb& b) {
    double la = luminance(a), lb = luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

Rgb modern_colour(int colour, int theme, int ink, int paper) {
    const Rgb background = theme_paper(theme);
    if (colour == paper) return background;
    if (colour == ink) return theme_ink(theme);
    const PaletteColour& p = palette_colour(colour);
    const Rgb base{p.red / 255.0, p.green / 255.0, p.blue / 255.0};
    // The palette's own hue, moved toward black (or white) in small steps
    // until it reads against the background.
    Rgb c = base;
    for (int k = 0; k <= 100 && contrast_ratio(c, background) < 4.6; k++) {
        double t = k / 100.0;
        if (theme == THEME_DARK)
            c = {base.r + (1 - base.r) * t, base.g + (1 - base.g) * t, base.b + (1 - base.b) * t};
        else
            c = {base.r * (1 - t), base.g * (1 - t), base.b * (1 - t)};
    }
    return c;
}

bool modern_font_has(unsigned long code) {
    C = cairo_library();
    return C && has(symbol_font(), code);
}

bool modern_library_loaded() { return cairo_library() != nullptr; }

bool modern_glyph(unsigned long code, int x, int y, int size) {
    Font& f = symbol_font();
    if (!modern.cr || !has(f, code) || size <= 0) return false;
    flush_path();
    cairo_t* cr = modern.cr;
    std::string text;
    append_utf8(text, static_cast<char32_t>(code));
    C->cairo_set_font_face(cr, f.face);
    double font_size = size * 1.05;
    C->cairo_set_font_size(cr, font_size);
    cairo_text_extents_t e;
    C->cairo_text_extents(cr, text.c_str(), &e);
    double larger = std::max(e.width, e.height);
    // Glyphs drawn small in the font (the conjunction) are brought up to
    // two thirds of the size, large ones down to the size.
    if ((larger > size || larger < size * 2 / 3.0) && larger > 0) {
        if (larger < size * 2 / 3.0) size = size * 2 / 3;
        font_size *= size / larger;
        C->cairo_set_font_size(cr, font_size);
        C->cairo_text_extents(cr, text.c_str(), &e);
    }
    // The glyph's ink is centred on the point, whatever its bearings.
    const double ox = x - (e.x_bearing + e.width / 2.0), oy = y - (e.y_bearing + e.height / 2.0);
    apply_colour(modern.colour);
    emit_face(f.face);
    emit(OpKind::font_size, font_size);
    begin_piece();
    emit(OpKind::move_to, ox, oy);
    emit_text(text);
    cover(oy + e.y_bearing - font_size, oy + e.y_bearing + e.height + font_size);
    modern.boxes.push_back({px(x) - e.width / 2.0 / modern.setup.device_per_pixel,
                            px(y) - e.height / 2.0 / modern.setup.device_per_pixel,
                            px(x) + e.width / 2.0 / modern.setup.device_per_pixel,
                            px(y) + e.height / 2.0 / modern.setup.device_per_pixel, text, true});
    return true;
}

const std::vector<DrawnBox>& modern_drawn_boxes() { return modern.boxes; }

void set_modern_text_limit(int right) { text_limit = right; }

bool modern_keep_lines = false;
const std::vector<DrawnLine>& modern_drawn_lines() { return modern.lines; }

std::size_t modern_image_bytes(int width, int height) {
    return static_cast<std::size_t>(width) * 4 * height;
}

const unsigned char* modern_image(int& width, int& height, int& stride) {
    if (!kept_image) return nullptr;
    width = C->cairo_image_surface_get_width(kept_image);
    height = C->cairo_image_surface_get_height(kept_image);
    stride = C->cairo_image_surface_get_stride(kept_image);
    return C->cairo_image_surface_get_data(kept_image);
}

void release_modern_image() {
    if (kept_image) C->cairo_surface_destroy(kept_image);
    kept_image = nullptr;
}

const char* modern_text_font() { return TEXT_FONT; }
const char* modern_symbol_font() { return SYMBOL_FONT; }
const char* modern_cjk_font() { return CJK_FONT; }

const VectorWriter modern_writer = {
    8, modern_open, modern_begin_canvas, modern_set_color, modern_point, modern_thick_point, modern_fill_box, nullptr,
    modern_line, modern_ellipse, nullptr, nullptr, nullptr, modern_text, modern_finish, modern_release,
};
