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

struct ModernState {
    ModernSetup setup;
    VectorSetup file;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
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
int write_image_png(FILE* f, cairo_surface_t* image, bool painted) {
    const int w = C->cairo_image_surface_get_width(image), h = C->cairo_image_surface_get_height(image);
    const int stride = C->cairo_image_surface_get_stride(image);
    const unsigned char* data = C->cairo_image_surface_get_data(image);
    if (painted || opaque(data, w, h, stride))
        return write_run_png(f, w, h, 3, [&](int y, unsigned char* out) {
            const auto* words = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
            // Each word 0xAARRGGBB becomes the bytes R, G, B: four pixels
            // at a time as three words of their bytes, then one at a time
            // (with a byte the next pixel overwrites: the row has room for
            // it).  The words are stored in the machine's little-endian order.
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
        });
    return write_run_png(f, w, h, 4, [&](int y, unsigned char* out) {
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

void apply_colour(int colour) {
    const Rgb& c = modern.colours[colour & 15];
    C->cairo_set_source_rgb(modern.cr, c.r, c.g, c.b);
}

// Strokes the open path of lines.
void flush_path() {
    if (!modern.path_open) return;
    cairo_t* cr = modern.cr;
    apply_colour(modern.path_colour);
    C->cairo_set_line_width(cr, modern.line_width);
    if (modern.path_skip > 0) {
        // A dotted line: round dots one line width across, spaced by the
        // skip.  Dots of two pixels or less in an image are short dashes of
        // the same ink under Cairo's quicker antialiasing: at that size they
        // look the same, for a fraction of the round caps' work.
        const double gap = modern.line_width * (1.0 + modern.path_skip);
        if (modern.square_dots) {
            const double side = modern.line_width * M_PI / 4;
            const double dash[2] = {side, gap - side};
            // Each dash centred where a round dot would be.
            C->cairo_set_dash(cr, dash, 2, side / 2);
            C->cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            C->cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
        } else {
            const double dash[2] = {0.0, gap};
            C->cairo_set_dash(cr, dash, 2, 0.0);
        }
    }
    C->cairo_stroke(cr);
    if (modern.path_skip > 0) {
        C->cairo_set_dash(cr, nullptr, 0, 0.0);
        C->cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        C->cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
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
    switch (modern.setup.kind) {
        case MODERN_SVG:
            modern.surface = C->cairo_svg_surface_create_for_stream(write_to_file, setup.file, w, h);
            C->cairo_svg_surface_set_document_unit(modern.surface, CAIRO_SVG_UNIT_PX);
            break;
        case MODERN_PDF:
            // 96 pixels to the inch: the page is as large as the picture on a screen.
            modern.surface = C->cairo_pdf_surface_create_for_stream(write_to_file, setup.file, w * 0.75, h * 0.75);
            break;
        default: modern.surface = C->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    if (C->cairo_surface_status(modern.surface) != CAIRO_STATUS_SUCCESS) {
        C->cairo_surface_destroy(modern.surface);
        modern.surface = nullptr;
        return 0;
    }
    if (modern.setup.kind == MODERN_PDF) {
        C->cairo_pdf_surface_set_metadata(modern.surface, CAIRO_PDF_METADATA_TITLE, setup.title.c_str());
        C->cairo_pdf_surface_set_metadata(modern.surface, CAIRO_PDF_METADATA_CREATOR, "Orrerium");
    }
    modern.cr = C->cairo_create(modern.surface);
    double scale = 1.0 / modern.setup.device_per_pixel;
    if (modern.setup.kind == MODERN_PDF) scale *= 0.75;
    C->cairo_scale(modern.cr, scale, scale);
    C->cairo_set_line_cap(modern.cr, CAIRO_LINE_CAP_ROUND);
    C->cairo_set_line_join(modern.cr, CAIRO_LINE_JOIN_ROUND);
    C->cairo_set_antialias(modern.cr, CAIRO_ANTIALIAS_GOOD);
    // Unhinted text, placed where the layout puts it: the PNG then shows
    // what the SVG and the PDF show.
    cairo_font_options_t* options = C->cairo_font_options_create();
    C->cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    C->cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    C->cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    C->cairo_set_font_options(modern.cr, options);
    C->cairo_font_options_destroy(options);
    // A line is 0.85 of a layout step wide: at least a pixel and a half on
    // the default canvas, and heavier on larger ones.
    modern.line_width = std::max(0.85 * modern.setup.unit, 1.1 * modern.setup.device_per_pixel);
    const bool image = modern.setup.kind != MODERN_SVG && modern.setup.kind != MODERN_PDF;
    modern.square_dots = image && modern.line_width <= 2.0 * modern.setup.device_per_pixel;
    return 1;
}

void modern_begin_canvas() {
    Rgb p = theme_paper(modern.setup.theme);
    C->cairo_set_source_rgb(modern.cr, p.r, p.g, p.b);
    C->cairo_paint(modern.cr);
    modern.painted = true;
}

void modern_set_color(int colour) {
    if (colour != modern.colour && modern.path_open && colour != modern.path_colour) flush_path();
    modern.colour = colour;
}

void dot(int x, int y, double radius) {
    flush_path();
    apply_colour(modern.colour);
    C->cairo_new_sub_path(modern.cr);
    C->cairo_arc(modern.cr, x, y, radius, 0.0, 2 * M_PI);
    C->cairo_fill(modern.cr);
}

void modern_point(int x, int y) { dot(x, y, modern.line_width * 0.6); }
void modern_thick_point(int x, int y) { dot(x, y, modern.setup.unit * 1.6); }

void modern_fill_box(int x1, int y1, int x2, int y2) {
    if (x2 < x1 || y2 < y1) return;
    flush_path();
    apply_colour(modern.colour);
    C->cairo_rectangle(modern.cr, x1, y1, x2 - x1 + 1, y2 - y1 + 1);
    C->cairo_fill(modern.cr);
}

void modern_line(int x1, int y1, int x2, int y2, int skip) {
    if (skip < 0) skip = 0;
    if (modern.path_open && (modern.path_colour != modern.colour || modern.path_skip != skip)) flush_path();
    cairo_t* cr = modern.cr;
    double cx = 0, cy = 0;
    if (modern.path_open) C->cairo_get_current_point(cr, &cx, &cy);
    if (!modern.path_open || cx != x1 || cy != y1) C->cairo_move_to(cr, x1, y1);
    C->cairo_line_to(cr, x2, y2);
    if (modern_keep_lines) modern.lines.push_back({px(x1), px(y1), px(x2), px(y2), modern.colour});
    modern.path_open = true;
    modern.path_colour = modern.colour;
    modern.path_skip = skip;
}

void modern_ellipse(int x1, int y1, int x2, int y2) {
    flush_path();
    cairo_t* cr = modern.cr;
    double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    C->cairo_save(cr);
    C->cairo_translate(cr, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
    C->cairo_scale(cr, rx, ry);
    C->cairo_new_sub_path(cr);
    C->cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2 * M_PI);
    C->cairo_restore(cr);
    apply_colour(modern.colour);
    C->cairo_set_line_width(cr, modern.line_width);
    C->cairo_stroke(cr);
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
        C->cairo_set_font_face(cr, r.font->face);
        C->cairo_set_font_size(cr, size);
        C->cairo_move_to(cr, pen, baseline);
        C->cairo_show_text(cr, r.text.c_str());
        cairo_text_extents_t e;
        C->cairo_text_extents(cr, r.text.c_str(), &e);
        pen += e.x_advance;
    }
    modern.boxes.push_back({px(static_cast<int>(left)), px(y + static_cast<int>(0.5 * step)),
                            px(static_cast<int>(left + width)), px(y + static_cast<int>(box_height)), shown, false,
                            size / modern.setup.device_per_pixel});
}

int modern_finish() {
    flush_path();
    int ok = 1;
    C->cairo_destroy(modern.cr);
    modern.cr = nullptr;
    if (modern.setup.kind == MODERN_PNG) {
        C->cairo_surface_flush(modern.surface);
        if (!write_image_png(modern.file.file, modern.surface, modern.painted)) ok = 0;
    } else if (modern.setup.kind == MODERN_IMAGE) {
        C->cairo_surface_flush(modern.surface);
        kept_image = C->cairo_surface_reference(modern.surface);
    }
    if (modern.setup.kind != MODERN_IMAGE) {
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
    if (modern.surface) C->cairo_surface_destroy(modern.surface);
    modern.cr = nullptr;
    modern.surface = nullptr;
    modern.path_open = false;
}

}  // namespace

void set_modern_setup(const ModernSetup& setup) { next_setup = setup; }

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
    C->cairo_move_to(cr, ox, oy);
    C->cairo_show_text(cr, text.c_str());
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
