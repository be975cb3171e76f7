// Placeable Windows metafiles: the records are built in one memory buffer
// while the chart is drawn and written out at the end.
#include <cstdlib>
#include <cstring>

#include "core/text_output.h"
#include "core/utf8.h"
#include "output/palette.h"
#include "output/vector_output.h"

namespace {

// Turns drawing calls into little-endian 16-bit words in the one buffer that `meta` holds.
// meta_open gets the buffer and clears the state, meta_begin_canvas writes the headers and creates
// the pens, brushes and fonts, and the drawing functions then append records. They note which
// object they want, and write_pending emits a record when that differs from the one in force.
// meta_finish patches the sizes left as zero and writes the file; meta_release frees the buffer.
constexpr int META_UNIT = 12;            // metafile units per canvas pixel
constexpr long META_START_LIMIT = 200000;
constexpr long META_LIMIT_STEP = 25000;
constexpr int PLACEABLE_BYTES = 22;
constexpr int MAX_POLYLINE_POINTS = 8000;

// A selected and a wanted value of one kind of object.
struct Selection {
    // Both start at -1, nothing chosen yet: equal values write no record, the first real choice
    // does.
    int selected = -1;
    int wanted = -1;
};

struct MetaState {
    VectorSetup setup;
    unsigned char* buffer = nullptr;
    long limit = META_START_LIMIT;
    long write = 0;           // next free byte
    long record = -1;         // start of the last polyline record
    int overflow = 0;
    int last_x = -1, last_y = -1;
    int colour = 0;
    Selection pen, brush, font, text_color, text_align;
};

MetaState meta;

}  // namespace

long metafile_memory_limit = 0;

namespace {

// Only the low 16 bits are kept, so -1 goes out as FF FF. Once the buffer is full, the overflow
// flag turns later words into no-ops: the error is shown once, and meta_finish writes no file.
void word(int value) {
    if (meta.overflow) return;
    if (meta.write + 2 > meta.limit) {
        meta.overflow = 1;
        show_error(string_printf("Metafile would be more than %ld bytes.", meta.limit).c_str());
        return;
    }
    meta.buffer[meta.write++] = static_cast<unsigned char>(value & 255);
    meta.buffer[meta.write++] = static_cast<unsigned char>((value >> 8) & 255);
}

// A coordinate: the file holds signed 16-bit values, so a point far
// outside the picture is held at the edge of that range, not wrapped.
void coord(int value) { word(value < -32768 ? -32768 : value > 32767 ? 32767 : value); }

void long_word(unsigned long value) {
    word(static_cast<int>(value & 0xFFFF));
    word(static_cast<int>((value >> 16) & 0xFFFF));
}

// Overwrites bytes already written, without moving `write` or checking the limit, so `at` must lie
// in the filled part.
void put_word_at(long at, int value) {
    meta.buffer[at] = static_cast<unsigned char>(value & 255);
    meta.buffer[at + 1] = static_cast<unsigned char>((value >> 8) & 255);
}

int word_at(long at) { return meta.buffer[at] | (meta.buffer[at + 1] << 8); }

unsigned long long_at(long at) {
    return static_cast<unsigned long>(word_at(at)) | (static_cast<unsigned long>(word_at(at + 2)) << 16);
}

void put_long_at(long at, unsigned long value) {
    put_word_at(at, static_cast<int>(value & 0xFFFF));
    put_word_at(at + 2, static_cast<int>((value >> 16) & 0xFFFF));
}

// Red sits in the lowest byte: colour 9 (255, 0, 0) gives 0x0000FF, colour 12 (0, 0, 255) gives
// 0xFF0000.
unsigned long colour_value(int colour) {
    const PaletteColour& p = palette_colour(colour);
    return p.red | (static_cast<unsigned long>(p.green) << 8) | (static_cast<unsigned long>(p.blue) << 16);
}

// `size` counts 16-bit words, including the three written here, so one parameter makes 4. It must
// match what follows, because meta_finish steps from record to record by it.
void record(unsigned long size, int function) {
    long_word(size);
    word(function);
}

// Bytes of a text, two to a word, padded with a zero.
void text_words(const char* s, int length) {
    for (int i = 0; i < length; i += 2) {
        int low = static_cast<unsigned char>(s[i]);
        int high = i + 1 < length ? static_cast<unsigned char>(s[i + 1]) : 0;
        word(low | (high << 8));
    }
}

// Must run before the drawing record it serves. Handles follow the order of creation in
// meta_begin_canvas: pens 0..63, brushes 64..80, fonts 81..84, the fonts being numbered from 1.
void write_pending() {
    if (meta.pen.wanted != meta.pen.selected) {
        record(4, 0x012D);
        word(meta.pen.wanted);
        meta.pen.selected = meta.pen.wanted;
    }
    if (meta.brush.wanted != meta.brush.selected) {
        record(4, 0x012D);
        word(meta.brush.wanted + 64);
        meta.brush.selected = meta.brush.wanted;
    }
    if (meta.font.wanted != meta.font.selected) {
        record(4, 0x012D);
        word(meta.font.wanted + 80);
        meta.font.selected = meta.font.wanted;
    }
    if (meta.text_color.wanted != meta.text_color.selected) {
        record(5, 0x0209);
        long_word(colour_value(meta.text_color.wanted));
        meta.text_color.selected = meta.text_color.wanted;
    }
    if (meta.text_align.wanted != meta.text_align.selected) {
        record(4, 0x012E);
        word(meta.text_align.wanted);
        meta.text_align.selected = meta.text_align.wanted;
    }
    // Another record is about to follow the last polyline, so its end point is forgotten; points
    // joined to it later would land behind that other record.
    meta.last_x = -1;
}

// An ellipse (0x0418) or rectangle (0x041B) record, corners given as the
// file stores them: bottom, right, top, left.
void box_record(int function, int bottom, int right, int top, int left) {
    write_pending();
    record(7, function);
    coord(bottom);
    coord(right);
    coord(top);
    coord(left);
}

int meta_open(const VectorSetup& setup) {
    if (meta.buffer) std::free(meta.buffer);
    meta = MetaState{};
    meta.setup = setup;
    // Each size that fails brings a warning and the next smaller one. A metafile_memory_limit of
    // 60000 passes over 200000 down to 75000 and takes 50000; a limit of 1 to 24999 leaves no
    // size, and the result is 0.
    for (long limit = META_START_LIMIT; limit > 0; limit -= META_LIMIT_STEP) {
        if (metafile_memory_limit <= 0 || limit <= metafile_memory_limit)
            meta.buffer = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(limit)));
        if (meta.buffer) {
            meta.limit = limit;
            return 1;
        }
        show_warning("Attempting to get maximum memory for metafile.");
    }
    return 0;
}

// `size` is 12 words plus the face name with its terminating zero, rounded up to words:
// "Wingdings" takes 10 bytes, 5 words, hence 17. A changed name needs a new size.
void font_record(int size, int height, int width, int charset, int quality, int pitch, const char* face) {
    record(static_cast<unsigned long>(size), 0x02FB);
    word(height);
    word(width);
    word(0);
    word(0);
    word(400);
    word(0);              // italic, underline
    word(charset << 8);   // strike-out, character set
    word(4);              // output precision 4, clipping precision 0
    word(quality | (pitch << 8));
    text_words(face, static_cast<int>(std::strlen(face)) + 1);
}

void meta_begin_canvas() {
    const int w = meta.setup.width * META_UNIT, h = meta.setup.height * META_UNIT;
    const int gs = meta.setup.glyph_scale;
    long_word(0x9AC6CDD7ul);
    word(0);
    word(0);
    word(0);
    word(w);
    word(h);
    word(w / 6);
    long_word(0);
    // The checksum is the XOR of the ten words before it: 0x5711 is 0x9AC6 ^ 0xCDD7, the halves of
    // the first value, and the zero words change nothing.
    word(0x5711 ^ w ^ h ^ (w / 6));
    word(1);
    word(9);
    word(0x0300);
    long_word(0);  // total size, filled in at the end
    // 64 pens and 17 brushes make 81 objects, the four fonts 85.
    word(meta.setup.use_fonts ? 85 : 81);
    long_word(0);  // largest record, filled in at the end
    word(0);

    record(17, 0x0626);
    word(15);
    word(24);
    text_words("Orre", 4);
    word(4);
    long_word(14);
    text_words("Orrerium 5.40", 14);
    record(3, 0x001E);
    record(5, 0x020B);
    word(0);
    word(0);
    record(5, 0x020C);
    word(h);
    word(w);
    record(4, 0x0102);
    word(1);
    // The handle of a pen is group * 16 + colour, which meta_line relies on. Group 0 has the line
    // width, the others width 0; groups 2 and 3 differ in style.
    for (int group = 0; group < 4; group++) {
        for (int j = 0; j < 16; j++) {
            record(8, 0x02FA);
            word(group < 2 ? 0 : group - 1);
            int width = group == 0 ? meta.setup.line_width : 0;
            word(width);
            word(width);
            long_word(colour_value(j));
        }
    }
    for (int j = 0; j < 16; j++) {
        record(7, 0x02FC);
        word(0);
        long_word(colour_value(j));
        word(0);
    }
    // Handle 80, a brush that paints nothing: outlined shapes select it as brush 16 to leave their
    // inside as it was.
    record(7, 0x02FC);
    word(1);
    long_word(0);
    word(0);
    // Handles 81..84 exist only after this, so the sign, house, symbol and text functions need
    // use_fonts set.
    if (meta.setup.use_fonts) {
        font_record(17, -8 * gs, 0, 2, 1, 0x11, "Wingdings");
        font_record(20, -6 * gs, 0, 0, 0, 0x12, "Times New Roman");
        font_record(18, 120, 72, 0, 1, 0x31, "Courier New");
        font_record(20, -11 * gs, 0, 0, 0, 0x02, "Astro-SemiBold");
    }
}

// Writes no record. It also goes back to a pen of group 0, so a line with `skip` above 0 then
// starts a new polyline even in the same colour.
void meta_set_color(int colour) {
    meta.colour = colour & 15;
    meta.pen.wanted = meta.colour;
}

void meta_point(int x, int y) {
    int w = meta.setup.line_width;
    meta.brush.wanted = meta.colour;
    box_record(0x0418, y + w / 2, x + w / 2, y - w / 2, x - w / 2);
}

void meta_thick_point(int x, int y) {
    int w = meta.setup.line_width;
    meta.brush.wanted = meta.colour;
    box_record(0x0418, y + w, x + w, y - w, x - w);
}

void meta_fill_box(int x1, int y1, int x2, int y2) {
    int w = meta.setup.line_width;
    meta.brush.wanted = meta.colour;
    box_record(0x041B, y2 + w / 2, x2 + w / 2, y1 - w / 2, x1 - w / 2);
}

void meta_outline_box(int x1, int y1, int x2, int y2) {
    meta.brush.wanted = 16;
    box_record(0x041B, y2, x2, y1, x1);
}

void meta_line(int x1, int y1, int x2, int y2, int skip) {
    // Skips of 3 and more share the last pen group: skip 5 with colour 9 gives pen 57.
    int pen = (skip < 3 ? skip : 3) * 16 + meta.colour;
    bool joins = x1 == meta.last_x && y1 == meta.last_y && meta.record >= 0 && meta.pen.selected == pen &&
                 meta.pen.wanted == pen && word_at(meta.record + 6) < MAX_POLYLINE_POINTS;
    if (joins) {
        coord(x2);
        coord(y2);
        // The record already written grows by two words and one point: three joined lines give
        // size 8 + 2 + 2 = 12 and count 4. This works only while the polyline is the last thing in
        // the buffer.
        put_long_at(meta.record, long_at(meta.record) + 2);
        put_word_at(meta.record + 6, word_at(meta.record + 6) + 1);
    } else {
        meta.pen.wanted = pen;
        write_pending();
        // Taken after write_pending, whose own records would otherwise stand where the polyline
        // should start.
        meta.record = meta.write;
        record(8, 0x0325);
        word(2);
        coord(x1);
        coord(y1);
        coord(x2);
        coord(y2);
    }
    meta.last_x = x2;
    meta.last_y = y2;
}

void meta_ellipse(int x1, int y1, int x2, int y2) {
    int w3 = meta.setup.line_width / 3;
    meta.brush.wanted = 16;
    box_record(0x0418, y2 + w3, x2 + w3, y1 + w3, x1 + w3);
}

// One extended-text-out record in font `font` with alignment `align`.
void text_record(int font, int align, int x, int y, const char* s, int length) {
    meta.font.wanted = font;
    meta.text_color.wanted = meta.colour;
    meta.text_align.wanted = align;
    write_pending();
    // Seven words come before the text, so a single character makes a record of 8.
    record(static_cast<unsigned long>(7 + (length + 1) / 2), 0x0A32);
    coord(y);
    coord(x);
    word(length);
    word(0);
    text_words(s, length);
}

// Sign 1 is character 94 of font 1. Alignment 14 puts the text above its y, hence the shift down,
// as for houses and symbols.
void meta_sign(int sign, int x, int y) {
    char ch = static_cast<char>(sign + 93);
    text_record(1, 14, x, y + 4 * meta.setup.glyph_scale, &ch, 1);
}

void meta_house(int house, int x, int y) {
    std::string digits = std::to_string(house);
    text_record(2, 14, x, y + 3 * meta.setup.glyph_scale, digits.c_str(), static_cast<int>(digits.size()));
}

void meta_symbol(char ch, int x, int y) { text_record(4, 14, x, y + 5 * meta.setup.glyph_scale, &ch, 1); }

// Each character in a cell of its own, in the text font's Western
// character set: the characters of Latin-1 as themselves, others as '?'.
void meta_text(const std::string& utf8, const std::string&, int x, int y, int step) {
    for (std::size_t i = 0; i < utf8.size();) {
        int n = utf8_length(utf8, i);
        unsigned long u = n ? utf8_character(utf8, i, n) : '?';
        char ch = u < 0x80 || (u >= 0xA0 && u < 0x100) ? static_cast<char>(u) : '?';
        text_record(3, 6, x, y, &ch, 1);
        x += 6 * step;
        // Where utf8_length returns 0, a '?' is shown and a single byte skipped, so the loop still
        // moves on.
        i += n ? n : 1;
    }
}

int meta_finish() {
    // The closing records come before the overflow test because they too may run out of room.
    record(4, 0x0127);
    word(-1);
    record(3, 0);
    if (meta.overflow) return 0;
    // Byte 28 is 6 bytes into the header that follows the placeable one; the total is in words and
    // leaves out the first 22 bytes.
    put_long_at(28, static_cast<unsigned long>((meta.write - PLACEABLE_BYTES) / 2));
    // The largest record of the file, found by walking the records.
    unsigned long largest = 0;
    for (long at = PLACEABLE_BYTES + 18; at + 6 <= meta.write;) {
        unsigned long size = long_at(at);
        // No record is shorter than its own three words, and a size of 0 would keep the loop in
        // place for ever.
        if (size < 3) break;
        if (size > largest) largest = size;
        at += static_cast<long>(size) * 2;
    }
    put_long_at(PLACEABLE_BYTES + 12, largest);
    size_t done = fwrite(meta.buffer, 1, static_cast<size_t>(meta.write), meta.setup.file);
    return done == static_cast<size_t>(meta.write);
}

// Lets go of the file without closing it. Freeing a null buffer does nothing, so a repeated call
// is allowed.
void meta_release() {
    std::free(meta.buffer);
    meta.buffer = nullptr;
    meta.setup.file = nullptr;
}

}  // namespace

const VectorWriter metafile_writer = {
    META_UNIT, meta_open, meta_begin_canvas, meta_set_color, meta_point, meta_thick_point, meta_fill_box,
    meta_outline_box, meta_line, meta_ellipse, meta_sign, meta_house, meta_symbol, meta_text, meta_finish,
    meta_release,
};

void reset_metafile_state() {
    meta_release();
    meta = MetaState{};
    metafile_memory_limit = 0;
}
