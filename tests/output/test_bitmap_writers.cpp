/*
 * Draws a few pixels on the shared global canvas, captures what the BMP and X11 writers emit
 * through a temporary file, and compares the bytes or text with values worked out from the
 * formats. The fixture's teardown resets the canvas, so each of its tests has to allocate its own
 * before drawing. The last two tests need no canvas: they check how arbitrary names and text
 * become C identifiers, PostScript strings and XML text.
 */
#include <gtest/gtest.h>

#include "output/bitmap_files.h"
#include "output/canvas.h"
#include "output/vector_output.h"
#include "output_capture.h"

namespace {

// Writes with `write` into memory and returns the bytes.
template <typename F>
std::string written(F write) {
    FILE* f = tmpfile();
    write(f);
    std::string s(static_cast<std::size_t>(ftell(f)), '\0');
    rewind(f);
    // Shrinking to the count actually read makes a short read show up as a wrong size.
    s.resize(fread(s.data(), 1, s.size(), f));
    fclose(f);
    return s;
}

unsigned le32(const std::string& s, std::size_t at) {
    unsigned v = 0;
    // Starts at the highest byte, at + 3. The cast keeps a byte such as 0xff from sign-extending
    // over the bytes already gathered.
    for (int i = 3; i >= 0; i--) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

class BitmapWriters : public ::testing::Test {
protected:
    void TearDown() override { reset_canvas(); }
    void make(int w, int h) {
        ASSERT_TRUE(allocate_canvas(w, h, h));
    }
};

TEST_F(BitmapWriters, ColourBmpRowsAndNibbles) {
    make(10, 1);
    set_canvas_pixel(canvas, 0, 0, 9);
    set_canvas_pixel(canvas, 9, 0, 12);
    std::string bmp = written([](FILE* f) { write_bmp_band(f, canvas, 1); });
    // 54 header bytes and 16 palette entries of 4 put the pixels at 118; ten 4-bit pixels take 5
    // bytes, padded to 8.
    ASSERT_EQ(bmp.size(), 126u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(le32(bmp, 2), 126u);
    EXPECT_EQ(le32(bmp, 10), 118u);
    EXPECT_EQ(le32(bmp, 18), 10u);
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 4);
    // Palette entry 9 (red) as blue, green, red, 0.
    EXPECT_EQ(bmp.substr(54 + 9 * 4, 4), std::string("\0\0\xff\0", 4));
    EXPECT_EQ(static_cast<unsigned char>(bmp[118]), 0x90);      // pixel 0 in the high nibble
    EXPECT_EQ(static_cast<unsigned char>(bmp[118 + 4]), 0x0c);  // pixel 9 in the low nibble of byte 4
}

TEST_F(BitmapWriters, MonochromeBmpBits) {
    make(33, 2);
    set_canvas_pixel(canvas, 32, 0, 5);
    set_canvas_pixel(canvas, 0, 1, 15);
    std::string bmp = written([](FILE* f) { write_bmp_band(f, canvas, 0); });
    // Two palette entries take 8 bytes. A row of 33 one-bit pixels needs 5 bytes, padded to 8.
    ASSERT_EQ(bmp.size(), 54u + 8 + 2 * 8);
    EXPECT_EQ(le32(bmp, 10), 62u);
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 1);
    // Rows bottom first: row 1 then row 0.
    EXPECT_EQ(static_cast<unsigned char>(bmp[62]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(bmp[62 + 8 + 4]), 0x80);  // pixel 32 is bit 7 of byte 4
}

TEST_F(BitmapWriters, X11Layouts) {
    make(10, 2);
    // Row 0 dark at x = 0 and 9 (black); the rest white.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 10; x++) set_canvas_pixel(canvas, x, y, 15);
    set_canvas_pixel(canvas, 0, 0, 0);
    set_canvas_pixel(canvas, 9, 0, 0);
    // The lowest bit is the leftmost pixel: x = 0 gives 0x01, and x = 9 is bit 1 of the second
    // byte, 0x02.
    EXPECT_EQ(written([](FILE* f) { write_x11_bitmap(f, canvas, "c", 'N', 0); }),
              "#define c_width 10\n#define c_height 2\nstatic char c_bits[] = {\n   0x01, 0x02, 0x00, 0x00};\n");
    EXPECT_EQ(written([](FILE* f) { write_x11_bitmap(f, canvas, "c", 'C', 0); }),
              "#define c_width 10\n#define c_height 2\nstatic char c_bits[] = {\n 0x01,0x02,0x00,0x00};\n");
    // Layout V joins two bytes into a short, the first one low: 0x01 and 0x02 become 0x0201.
    EXPECT_EQ(written([](FILE* f) { write_x11_bitmap(f, canvas, "c", 'V', 0); }),
              "#define c_width 10\n#define c_height 2\nstatic short c_bits[] = {\n0x0201,0x0000};\n");
    // Reversed: everything but white is dark, black and light gray alike.
    set_canvas_pixel(canvas, 1, 1, 7);
    EXPECT_EQ(written([](FILE* f) { write_x11_bitmap(f, canvas, "c", 'V', 1); }),
              "#define c_width 10\n#define c_height 2\nstatic short c_bits[] = {\n0x0201,0x0002};\n");
}

TEST_F(BitmapWriters, X11LinesHoldTheirCountOfItems) {
    // Nothing is drawn, so every pixel is colour 0 and sets its bit: 13 rows of one 0xff byte.
    // That is one more than the 12 items layout N puts on a line, while layout C still fits them
    // on one.
    make(8, 13);
    std::string normal = written([](FILE* f) { write_x11_bitmap(f, canvas, "c", 'N', 0); });
    std::vector<std::string> lines = text_lines(normal);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "   0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,");
    EXPECT_EQ(lines[4], "   0xff};");
    std::string compact = written([](FILE* f) { write_x11_bitmap(f, canvas, "c", 'C', 0); });
    EXPECT_EQ(text_lines(compact)[3], " 0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff,0xff};");
}

TEST(X11Identifier, IsAValidCIdentifierWhateverTheName) {
    struct Case { const char* name; const char* id; };
    for (Case c : {Case{"chart.xbm", "chart"}, Case{"charts/my chart-1.xbm", "my_chart_1"}, Case{"3d.xbm", "_3d"},
                   Case{"", "bitmap"}, Case{"dir/", "bitmap"}, Case{".xbm", "_xbm"}, Case{"Zo\xC3\xAB", "Zo__"},
                   Case{"a.b.c", "a_b"}, Case{"x); system(\"rm\"", "x___system__rm_"}}) {
        // The folder and last extension go, but a leading dot counts as part of the name.
        // Replacement is per byte, so the two-byte ë yields two underscores.
        EXPECT_EQ(x11_identifier(c.name), c.id) << c.name;
    }
}

TEST(VectorText, PostScriptStringsAndXmlTextCannotEndTheirString) {
    struct Case { const char* text; const char* postscript; const char* xml; };
    for (Case c : {Case{") show quit (", "\\) show quit \\(", ") show quit ("},
                   Case{"a\\b", "a\\\\b", "a\\b"},
                   Case{"Zo\xC3\xAB", "Zo\\303\\253", "Zo\xC3\xAB"},
                   Case{"<x a=\"1\">&'", "<x a=\"1\">&'", "&lt;x a=&quot;1&quot;&gt;&amp;&apos;"},
                   Case{"tab\tnl\n\x7f", "tab\\011nl\\012\\177", "tabnl"},
                   Case{"bad\xFF", "bad\\377", "bad\xEF\xBF\xBD"}}) {
        // Parentheses and backslashes get a backslash; bytes outside printable ASCII become three
        // octal digits, as 0xC3 becomes \303.
        EXPECT_EQ(postscript_string(c.text), c.postscript) << c.text;
        // Control characters are dropped, valid UTF-8 passes through, and the invalid byte 0xFF
        // becomes U+FFFD.
        EXPECT_EQ(xml_text(c.text), c.xml) << c.text;
    }
}

}  // namespace
