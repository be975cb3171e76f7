#include "graphics/glyphs.h"

#include "core/records.h"
#include "core/text_output.h"
#include "core/utf8.h"
#include "core/vocabulary.h"
#include "graphics/draw.h"
#include "graphics/glyph_tables.h"
#include "core/graphics_settings.h"
#include "graphics/drawing_state.h"
#include "output/cairo_canvas.h"

namespace {

DrawingState& gs = drawing_state;

int direction(char c, int& dx, int& dy) {
    switch (c) {
        case 'U': dx = 0, dy = -1; return 1;
        case 'D': dx = 0, dy = 1; return 1;
        case 'L': dx = -1, dy = 0; return 1;
        case 'R': dx = 1, dy = 0; return 1;
        case 'E': dx = 1, dy = -1; return 1;
        case 'F': dx = 1, dy = 1; return 1;
        case 'G': dx = -1, dy = 1; return 1;
        case 'H': dx = -1, dy = -1; return 1;
        default: return 0;
    }
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Draws the fine glyph at half steps when the step is even and there is
// one, else the standard glyph.
void draw_glyph(const GlyphStrokes& g, int x, int y) {
    if (g.fine && gs.glyph_scale % 2 == 0) {
        int saved = gs.glyph_scale;
        gs.glyph_scale /= 2;
        draw_strokes(g.fine, x, y);
        gs.glyph_scale = saved;
    } else if (g.standard) {
        draw_strokes(g.standard, x, y);
    }
}

// The digit of glyph_choice for a place (1000 Capricorn, 100 Uranus,
// 10 Pluto, 1 Lilith).
int choice_digit(int place) { return graphics_settings.glyph_choice / place % 10; }

bool fonts_for(int level) {
    // level 1: text, signs and house numbers (any non-zero use_fonts);
    // level 2: objects and aspects (use_fonts exactly 1).
    if (gs.target != TARGET_VECTOR) return false;
    if (gs.modern) return level == 1;
    int f = graphics_settings.use_fonts;
    return level == 1 ? f != 0 : f == 1;
}

bool south_node() { return !settings.use_ephemeris || settings.center_object != 0; }

const char object_font_chars[33] = {';', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', ' ', ' ', ' ', ' ', ' ', '<',
                                    ' ', ' ', ' ', ' ', 'a', ' ', ' ', 'c', ' ', ' ', ' ', ' ', ' ', 'b', ' ', ' '};
const char aspect_font_chars[19] = {' ', '!', '"', '#', '$', '\'', '&', '%', '(', ')', '+', '-',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// The symbol font's characters of the objects, signs and aspects that have
// one; 0 where the program's own strokes draw the glyph.
constexpr unsigned long OBJECT_CODES[19] = {0x2641, 0x2609, 0x263D, 0x263F, 0x2640, 0x2642, 0x2643,
                                            0x2644, 0x2645, 0x2646, 0x2647, 0x26B7, 0x26B3, 0x26B4,
                                            0x26B5, 0x26B6, 0x260A, 0x26B8, 0x2297};
constexpr unsigned long ASPECT_CODES[10] = {0, 0x260C, 0x260D, 0x25A1, 0x25B3, 0x26B9, 0x26BB, 0x26BA, 0x2220, 0x26BC};

// A font glyph of the modern style, as large as the stroke glyph it stands for.
bool modern_symbol(unsigned long code, int x, int y) {
    return gs.modern && code && modern_glyph(code, x, y, gs.glyph_scale * 17 / 2);
}

}  // namespace

void draw_strokes(const char* s, int x, int y) {
    gs.pen_x = x;
    gs.pen_y = y;
    int dx = 0, dy = 0;
    bool have_direction = false;
    while (*s) {
        char c = upper(*s++);
        bool blank = false, no_update = false;
        if (c == 'B') {
            blank = true;
            c = upper(*s ? *s++ : 0);
        }
        if (c == 'N') {
            no_update = true;
            c = upper(*s ? *s++ : 0);
        }
        if (direction(c, dx, dy)) {
            have_direction = true;
        } else {
            show_error("Bad draw.");
            if (!have_direction) dx = dy = 0;
            if (c == 0) break;
        }
        int count = 0;
        bool digits = false;
        while (*s >= '0' && *s <= '9') {
            if (count < 100000) count = count * 10 + (*s - '0');
            digits = true;
            s++;
        }
        if (!digits) count = 1;
        int step = count * gs.glyph_scale;
        int nx = gs.pen_x + dx * step, ny = gs.pen_y + dy * step;
        if (blank) {
            gs.pen_x = nx;
            gs.pen_y = ny;
            continue;
        }
        if (count == 0)
            draw_point(gs.pen_x, gs.pen_y);
        else
            draw_line(gs.pen_x, gs.pen_y, nx, ny, 0);
        if (!no_update) {
            gs.pen_x = nx;
            gs.pen_y = ny;
        }
    }
}

std::string code_page_text(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        int n = utf8_length(utf8, i);
        if (n <= 1) {
            // ASCII, or one of the program's own characters: its code-page
            // number; any other byte is not text.
            const unsigned char b = static_cast<unsigned char>(utf8[i]);
            out += n == 1 ? utf8[i] : is_program_byte(b) ? static_cast<char>(code_page_value(b)) : '?';
            i++;
            continue;
        }
        unsigned long u = utf8_character(utf8, i, n);
        char found = '?';
        for (int b = 0; b < 128; b++)
            if (code_page_characters[b] == u) found = static_cast<char>(b + 128);
        out += found;
        i += n;
    }
    return out;
}

std::string utf8_of_code_page(unsigned char b) {
    std::string s;
    append_utf8(s, b < 128 ? b : code_page_characters[b - 128]);
    return s;
}

namespace {

// The text as valid UTF-8 for the font writers: a byte that is not UTF-8 is
// one of the program's own characters and becomes its UTF-8 form (any other
// such byte U+FFFD).
std::string unicode_text(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        int n = utf8_length(text, i);
        if (n) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        out += output_form(static_cast<unsigned char>(text[i]));
        i++;
    }
    return out;
}

// The UTF-8 form of a code page text.
std::string utf8_of_code_page_text(const std::string& cp) {
    std::string out;
    for (unsigned char c : cp) out += utf8_of_code_page(c);
    return out;
}

}  // namespace

void draw_text(const std::string& text, int x, int y, int flags) {
    int saved_scale = gs.glyph_scale;
    int s = gs.glyph_scale;
    if (!(flags & TEXT_SCALED)) gs.glyph_scale = s = gs.unit;
    int colour = gs.current_color;
    std::string cp = code_page_text(text);
    std::string text_for_font = unicode_text(text);
    int n = static_cast<int>(cp.size());
    x += s;
    if (!(flags & TEXT_LEFT)) x -= n * 3 * s;
    if (flags & TEXT_BASE)
        y -= 7 * s;
    else if (!(flags & TEXT_TOP))
        y -= 5 * s;
    // Text is clipped to the canvas: only the characters whose cells lie
    // wholly inside it are drawn (a bitmap would pile the rest up on its
    // edges).
    if (y < 0 || y + 8 * s > gs.height - 1) {
        gs.glyph_scale = saved_scale;
        return;
    }
    int first = 0, last = n;
    while (first < n && x + first * 6 * s < 0) first++;
    while (last > first && x + last * 6 * s - s >= gs.width) last--;
    if (first > 0 || last < n) {
        std::string kept = cp.substr(first, last - first);
        x += first * 6 * s;
        cp = kept;
        n = last - first;
        // The modern style fits the whole text into the cells that are
        // left, smaller or cut short with an ellipsis.
        if (!(gs.modern && first == 0)) text_for_font = utf8_of_code_page_text(cp);
    }
    if (n == 0) {
        gs.glyph_scale = saved_scale;
        return;
    }
    if (flags & TEXT_BACKGROUND) {
        set_color(gs.color_off);
        fill_box(x, y, x + n * 6 * s - 1, y + 8 * s);
    }
    set_color(colour);
    if (fonts_for(1) && gs.vector->text) {
        gs.vector->text(text_for_font, cp, x, y, s);
    } else {
        for (unsigned char c : cp) {
            if (c >= 32 && text_font_strokes[c]) draw_strokes(text_font_strokes[c], x, y);
            x += 6 * s;
        }
    }
    gs.glyph_scale = saved_scale;
}

void draw_sign(int sign, int x, int y) {
    if (sign < 1 || sign > 12) return;
    if (!(sign == 10 && choice_digit(1000) > 1) && modern_symbol(0x2648 + sign - 1, x, y)) return;
    if (fonts_for(1) && gs.vector->sign) {
        gs.vector->sign(sign, x, y);
        return;
    }
    if (sign == 10 && choice_digit(1000) > 1) sign = SIGN_GLYPH_ALT_CAPRICORN;
    draw_glyph(sign_glyphs[sign], x, y);
}

void draw_house_number(int house, int x, int y) {
    if (house < 1 || house > 12) return;
    if (gs.modern) {
        // The number in the text font, a little smaller than the stroke
        // numbers so that two digits stay clear of the ruler beside them.
        int saved = gs.glyph_scale;
        gs.glyph_scale = saved * 3 / 4;
        draw_text(std::to_string(house), x, y, TEXT_SCALED);
        gs.glyph_scale = saved;
        return;
    }
    if (fonts_for(1) && gs.vector->house) {
        gs.vector->house(house, x, y);
        return;
    }
    draw_glyph(house_glyphs[house], x, y);
}

void draw_object(int object, int x, int y) {
    if (!graphics_settings.labels || object < 0 || object > OBJECT_LAST) return;
    set_color(gs.object_colours[object]);
    if (object >= CORE_OBJECT_COUNT) {
        // The first three characters of the name, a UTF-8 character kept whole.
        const std::string& name = object_name[object];
        std::size_t end = 0;
        for (int k = 0; k < 3 && end < name.size(); k++) {
            int n = utf8_length(name, end);
            end += n ? n : 1;
        }
        std::string label = name.substr(0, end);
        if (graphics_settings.constellations && object == 51) label = "Aln";
        if (graphics_settings.constellations && object == 88) label = "M31";
        draw_text(label, x, y, 0);
        return;
    }
    if (gs.modern && object < 19) {
        unsigned long code = OBJECT_CODES[object];
        if (object == 8 && choice_digit(100) > 1) code = 0x26E2;
        if (object == OBJ_PLUTO && choice_digit(10) > 1) code = 0;
        if (object == OBJ_LILITH && (south_node() || choice_digit(1) > 1)) code = south_node() ? 0x260B : 0;
        if (modern_symbol(code, x, y)) return;
    }
    char ch = object < 33 ? object_font_chars[object] : ' ';
    if (object == OBJ_LILITH && south_node()) ch = ' ';
    if (ch != ' ' && fonts_for(2) && gs.vector->symbol) {
        gs.vector->symbol(ch, x, y);
        return;
    }
    int glyph = object;
    if (object == 8 && choice_digit(100) > 1) glyph = OBJECT_GLYPH_ALT_URANUS;
    if (object == OBJ_PLUTO && choice_digit(10) > 1) glyph = OBJECT_GLYPH_ALT_PLUTO;
    if (object == OBJ_LILITH) {
        if (south_node())
            glyph = OBJECT_GLYPH_SOUTH_NODE;
        else if (choice_digit(1) > 1)
            glyph = OBJECT_GLYPH_ALT_LILITH + (choice_digit(1) >= 3 ? 1 : 0);
    }
    draw_glyph(object_glyphs[glyph], x, y);
}

void draw_aspect(int aspect, int x, int y) {
    if (aspect < 1 || aspect > ASPECT_LAST) return;
    const bool parallel = settings.aspects_parallel && aspect <= 2;
    if (!parallel && aspect < 10 && modern_symbol(ASPECT_CODES[aspect], x, y)) return;
    char ch = aspect_font_chars[aspect];
    if (ch != ' ' && fonts_for(2) && gs.vector->symbol) {
        gs.vector->symbol(ch, x, y);
        return;
    }
    int glyph = aspect;
    if (settings.aspects_parallel && aspect <= 2) glyph = ASPECT_GLYPH_PARALLEL + aspect - 1;
    draw_glyph(aspect_glyphs[glyph], x, y);
}
