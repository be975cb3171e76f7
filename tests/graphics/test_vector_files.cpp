/*
 * Draws small pictures to PostScript, metafile, SVG and bitmap files and checks what was written.
 * Most of the tests pass a drawing function to draw_to_file, read the file back and compare exact
 * lines, substrings or binary records; several also decode it to prove that a reader accepts it.
 * Options go into graphics_settings before the call, while drawing_state tells the drawing
 * function the size and unit of its target. The last test needs no file and calls latin1_text
 * directly.
 */
#include <algorithm>

#include "graphics/draw.h"
#include "graphics/glyphs.h"
#include "graphics/drawing_state.h"
#include "output/vector_output.h"
#include "picture_files.h"

namespace {

using VectorFiles = GraphicsFileTest;

// Device steps in one unit of the current target, 11 for PostScript and 12 for the metafile in the
// numbers below. Call it inside a drawing function, since one drawing may serve targets with
// different units.
int u() { return drawing_state.unit; }

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Index of the first line equal to `line`, or -1.
int line_index(const std::vector<std::string>& lines, const std::string& line) {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

// Six segments, each starting where the one before ended, so that only a change of state breaks
// the path. The colour changes at (9, 1) and the pattern at (12, 4), which leaves three paths of
// two, one and three segments. The line offsets expected below depend on this order.
void draw_joined_lines() {
    begin_canvas();
    set_color(15);
    draw_line(1 * u(), 1 * u(), 5 * u(), 5 * u(), 0);
    draw_line(5 * u(), 5 * u(), 9 * u(), 1 * u(), 0);
    set_color(9);
    draw_line(9 * u(), 1 * u(), 12 * u(), 4 * u(), 0);
    draw_line(12 * u(), 4 * u(), 14 * u(), 9 * u(), 2);
    draw_line(14 * u(), 9 * u(), 16 * u(), 3 * u(), 2);
    draw_line(16 * u(), 3 * u(), 18 * u(), 9 * u(), 2);
}

TEST_F(VectorFiles, PostScriptHeadersAndPageSetUp) {
    struct Case { const char* kind; int w, h; std::vector<std::string> lines; };
    // The ps cases centre the picture on a 612 by 792 page: for 480 by 480 the left edge is (612 -
    // 480) / 2 = 66 and the top (792 + 480) / 2 = 636. The 640 wide picture is turned, so its
    // height runs across the page: (612 + 480) / 2 = 546 and (792 + 640) / 2 = 716.
    for (const Case& c : {Case{"eps", 480, 480, {"%!PS-Adobe-2.0 EPSF-2.0", "%%BoundingBox: 0 0 480 480", "0 0 480 480 rc",
                                                 "0 480 translate", "1 -1 scale", "1 11 div dup scale", "%%EOF"}},
                          Case{"ps", 480, 480, {"%!PS-Adobe-2.0", "%%BoundingBox: 9 9 603 783", "66 636 translate",
                                                "showpage", "%%+ Astro"}},
                          Case{"ps", 640, 480, {"546 716 translate", "-90 rotate", "1 -1 scale"}}}) {
        // Set again for each case, because writing a ps file can change it, as the check after the
        // loop shows.
        graphics_settings.paper_orientation = 0;
        std::string path = file("head.ps");
        ASSERT_TRUE(draw_to_file(c.kind, path, c.w, c.h, draw_joined_lines));
        std::vector<std::string> lines = text_lines(read_file(path));
        for (const std::string& l : c.lines) EXPECT_TRUE(has_line(lines, l)) << c.kind << " " << c.w << ": " << l;
        EXPECT_EQ(lines[1], "%%Title: " + path);
        Picture p;
        EXPECT_TRUE(decode_picture(c.kind, path, p));
    }
    EXPECT_EQ(graphics_settings.paper_orientation, -1);  // the choice stays
}

TEST_F(VectorFiles, PostScriptJoinsLinesAndWritesStateOnlyOnChange) {
    for (int pass = 0; pass < 2; pass++) {  // a second file starts its state again
        std::string path = file("lines.eps");
        ASSERT_TRUE(draw_to_file("eps", path, 40, 30, draw_joined_lines));
        std::vector<std::string> lines = text_lines(read_file(path));
        // Counting from the first path pins the order too. A path opens with four numbers and l, a
        // joined segment adds only its end point with t, and a new colour or pattern strokes the
        // held path first. At 11 steps to the unit the end (9, 1) becomes 99 11 t.
        int first = line_index(lines, "11 11 55 55 l");
        ASSERT_GE(first, 0);
        EXPECT_EQ(lines[first - 1], "1 setlinecap");
        EXPECT_EQ(lines[first + 1], "99 11 t");
        EXPECT_EQ(lines[first + 2], "stroke");
        EXPECT_EQ(lines[first + 3], "1.00 0.00 0.00 c");
        EXPECT_EQ(lines[first + 4], "99 11 132 44 l");
        EXPECT_EQ(lines[first + 5], "stroke");
        EXPECT_EQ(lines[first + 6], "[11 22]0 setdash");
        EXPECT_EQ(lines[first + 7], "132 44 154 99 l");
        EXPECT_EQ(lines[first + 8], "176 33 t");
        EXPECT_EQ(lines[first + 9], "198 99 t");
        EXPECT_EQ(lines[first + 10], "stroke");
        EXPECT_TRUE(has_line(lines, "/Astro[253 0 0 -253 0 0]sf"));
        EXPECT_TRUE(has_line(lines, "5 setlinewidth"));
    }
}

TEST_F(VectorFiles, PostScriptStrokesALongPathAfter2000Coordinates) {
    auto draw = +[] {
        begin_canvas();
        set_color(15);
        // The modulo keeps the path on a small grid while each segment still starts at the last
        // end: segment 49 ends at (50 % 50, 50 % 3) = (0, 2), where segment 50 begins. The last
        // one, i = 1000, ends at (1, 2).
        for (int i = 0; i < 1001; i++) draw_line(i % 50 * u(), i % 3 * u(), (i + 1) % 50 * u(), (i + 1) % 3 * u(), 0);
    };
    std::string path = file("long.eps");
    ASSERT_TRUE(draw_to_file("eps", path, 60, 10, draw));
    std::vector<std::string> lines = text_lines(read_file(path));
    int first = line_index(lines, "0 0 11 11 l");
    ASSERT_GE(first, 0);
    // 1000 lines are 2000 coordinates, held; the 1001st passes 2000 and strokes.
    EXPECT_EQ(lines[first + 1000], "11 22 t");
    EXPECT_EQ(lines[first + 1001], "stroke");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "stroke"), 1);
}

TEST_F(VectorFiles, PostScriptFontsFollowTheFontOption) {
    auto draw = +[] {
        begin_canvas();
        set_color(15);
        draw_sign(1, 100 * u(), 100 * u());
        draw_house_number(11, 100 * u(), 100 * u());
        draw_object(1, 100 * u(), 100 * u());
        draw_aspect(8, 100 * u(), 100 * u());
        draw_text("ab", 100 * u(), 100 * u(), 0);  // its cells start one step right of centring
    };
    struct Case { int use_fonts; std::vector<std::string> present, absent; };
    // Option 1 writes all five items as font characters, option 2 leaves out the object and the
    // aspect, and option 0 writes none of the strings looked for. The aspect's character is a
    // parenthesis, so it needs a backslash inside a PostScript string.
    for (const Case& c : {Case{1, {"1100 1100(A)center", "1100 1100(11)center", "1100 1100(Q)center",
                                   "1100 1100(\\()center", "1111 1100(ab)center", "/Astro[352 0 0 -352 0 0]sf",
                                   "/Times-Roman[286 0 0 -286 0 0]sf", "/Courier-Latin1[110 0 0 -110 0 0]sf"},
                                  {}},
                          Case{2, {"1100 1100(A)center", "1100 1100(11)center", "1111 1100(ab)center"},
                                  {"1100 1100(Q)center", "1100 1100(\\()center"}},
                          Case{0, {}, {"1100 1100(A)center", "1111 1100(ab)center", "/Astro[253 0 0 -253 0 0]sf"}}}) {
        graphics_settings.use_fonts = c.use_fonts;
        std::string path = file("fonts.eps");
        ASSERT_TRUE(draw_to_file("eps", path, 200, 200, draw));
        std::vector<std::string> lines = text_lines(read_file(path));
        for (const std::string& l : c.present) EXPECT_TRUE(has_line(lines, l)) << c.use_fonts << ": " << l;
        for (const std::string& l : c.absent) EXPECT_FALSE(has_line(lines, l)) << c.use_fonts << ": " << l;
    }
}

// A user's name as the charts write it: centred text in the foreground.
void draw_hostile_name() {
    begin_canvas();
    set_color(15);
    draw_text(") show quit (Zo\xC3\xAB <b>&", drawing_state.width / 2, drawing_state.height / 2, 0);
    set_color(9);
    // Drawn after the text on purpose: pixel (5, 5) has colour 9 only if the reader got through
    // the name and carried on.
    fill_box(0, 0, 20 * u(), 20 * u());
}

TEST_F(VectorFiles, AHostileNamePrintsAsTextInPostScriptAndSvg) {
    std::string eps = file("name.eps");
    graphics_settings.use_fonts = 1;
    ASSERT_TRUE(draw_to_file("eps", eps, 300, 100, draw_hostile_name));
    std::string text = read_file(eps);
    EXPECT_NE(text.find("(\\) show quit \\(Zo\\353 <b>&)center\n"), std::string::npos);
    // Ghostscript runs the whole file (the red box after the text is drawn)
    // and shows the name as text.
    Picture p;
    ASSERT_TRUE(decode_picture("eps", eps, p));
    EXPECT_EQ(p.colour(5, 5), 9);
    const std::string shown = eps + ".txt";
    std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile='" + shown + "' '" + eps + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(read_file(shown).find(") show quit (Zo\xC3\xAB <b>&"), std::string::npos) << read_file(shown);
    std::remove(shown.c_str());

    std::string svg = file("name.svg");
    ASSERT_TRUE(draw_to_file("svg", svg, 300, 100, draw_hostile_name));
    EXPECT_NE(read_file(svg).find(">) show quit (Zo\xC3\xAB &lt;b&gt;&amp;</text>"), std::string::npos);
    ASSERT_TRUE(decode_picture("svg", svg, p));
    EXPECT_EQ(p.colour(5, 5), 9);
}

// The records of a metafile: offset, size in words and function.
struct Record { std::size_t at; unsigned size; unsigned function; };

// Words are stored low byte first. The casts keep bytes from 0x80 up from being sign-extended, and
// the caller must keep at + 1 inside the string.
unsigned word_at(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
unsigned long_at(const std::string& s, std::size_t at) { return word_at(s, at) | word_at(s, at + 2) << 16; }

std::vector<Record> records(const std::string& s) {
    std::vector<Record> r;
    for (std::size_t at = 22 + 18; at + 6 <= s.size();) {
        unsigned size = long_at(s, at);
        r.push_back({at, size, word_at(s, at + 4)});
        // A record has at least 3 words, two for its size and one for its function. A size of 0
        // would keep the loop in place for good. The short record stays in the list, where the
        // caller can see it.
        if (size < 3) break;
        at += size * 2;
    }
    return r;
}

TEST_F(VectorFiles, MetafileHeaderAndLargestRecord) {
    for (int fonts : {1, 0}) {
        graphics_settings.use_fonts = fonts;
        std::string path = file("head.wmf");
        ASSERT_TRUE(draw_to_file("wmf", path, 480, 480, draw_joined_lines));
        std::string s = read_file(path);
        EXPECT_EQ(long_at(s, 0), 0x9AC6CDD7u);
        EXPECT_EQ(word_at(s, 10), 5760u);
        EXPECT_EQ(word_at(s, 12), 5760u);
        EXPECT_EQ(word_at(s, 14), 960u);
        // The check word is the XOR of the words before it. The halves of the first long give
        // 0x9AC6 ^ 0xCDD7 = 0x5711, the equal width and height cancel out, and 960 is 0x03C0,
        // which makes 0x54D1.
        EXPECT_EQ(word_at(s, 20), 0x5711u ^ 5760 ^ 5760 ^ 960);
        EXPECT_EQ(long_at(s, 28), (s.size() - 22) / 2);
        // Fonts add four objects, matching the four 0x02FB records counted further down.
        EXPECT_EQ(word_at(s, 32), fonts ? 85u : 81u);
        std::vector<Record> r = records(s);
        unsigned largest = 0;
        for (const Record& x : r) largest = std::max(largest, x.size);
        EXPECT_EQ(long_at(s, 34), largest);
        EXPECT_EQ(largest, fonts ? 20u : 17u);
        EXPECT_EQ(r.back().size, 3u);
        EXPECT_EQ(r.back().function, 0u);
        EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const Record& x) { return x.function == 0x02FB; }), fonts ? 4 : 0);
        Picture p;
        EXPECT_TRUE(decode_picture("wmf", path, p));
    }
    // A long joined path makes one polyline longer than any fixed record.
    auto draw = +[] {
        begin_canvas();
        set_color(15);
        for (int i = 0; i < 100; i++) draw_line(i * u(), (i % 2) * u(), (i + 1) * u(), ((i + 1) % 2) * u(), 0);
    };
    std::string path = file("long.wmf");
    ASSERT_TRUE(draw_to_file("wmf", path, 200, 200, draw));
    std::string s = read_file(path);
    // A polyline takes 3 words for size and function, 1 for the point count and 2 for each point.
    // The first segment makes 8 words, and each of the 99 joined to it adds one point, 206 in all.
    EXPECT_EQ(long_at(s, 34), 8u + 2 * 99);
}

TEST_F(VectorFiles, MetafilePolylinesGrowWhileLinesJoin) {
    auto draw = +[] {
        begin_canvas();
        set_color(15);
        draw_line(1 * u(), 1 * u(), 5 * u(), 5 * u(), 0);
        draw_line(5 * u(), 5 * u(), 9 * u(), 1 * u(), 0);
        draw_line(9 * u(), 1 * u(), 12 * u(), 4 * u(), 0);
        set_color(9);
        draw_line(12 * u(), 4 * u(), 14 * u(), 9 * u(), 0);
        graphics_settings.use_fonts = 1;
        draw_house_number(11, 50 * u(), 50 * u());
    };
    std::string path = file("poly.wmf");
    ASSERT_TRUE(draw_to_file("wmf", path, 100, 100, draw));
    std::string s = read_file(path);
    std::vector<Record> polylines, texts, selects;
    std::vector<Record> r = records(s);
    for (const Record& x : r) {
        if (x.function == 0x0325) polylines.push_back(x);
        if (x.function == 0x0A32) texts.push_back(x);
    }
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(polylines[0].size, 12u);
    EXPECT_EQ(word_at(s, polylines[0].at + 6), 4u);
    EXPECT_EQ(word_at(s, polylines[0].at + 8 + 4 * 3), 12u * 12);  // the last point's x
    EXPECT_EQ(polylines[1].size, 8u);
    // Between them, the red pen is selected.
    std::size_t between = polylines[0].at + polylines[0].size * 2;
    EXPECT_EQ(word_at(s, between + 4), 0x012Du);
    EXPECT_EQ(word_at(s, between + 6), 9u);
    ASSERT_EQ(texts.size(), 1u);
    // Seven words come before the characters, which start at byte 14, and the two characters fill
    // one more.
    EXPECT_EQ(texts[0].size, 8u);
    EXPECT_EQ(word_at(s, texts[0].at + 10), 2u);  // two characters
    EXPECT_EQ(s.substr(texts[0].at + 14, 2), "11");
}

}  // namespace

namespace {

// Filled in by the drawing function of the next test, which is passed as a plain function pointer
// and so cannot capture locals.
int seen_glyph_scale = 0, seen_width = 0;

TEST_F(VectorFiles, DeviceUnitsOfEachTarget) {
    struct Case { const char* kind; int scale, glyph_scale, width; };
    // The glyph scale is the percentage over 100 times the device steps per pixel: eps at 300
    // gives 3 * 11 = 33 and wmf at 200 gives 2 * 12 = 24, while bmp and svg have one step per
    // pixel.
    for (Case c : {Case{"eps", 300, 33, 200 * 11}, Case{"eps", 200, 22, 200 * 11}, Case{"wmf", 200, 24, 200 * 12},
                   Case{"bmp", 300, 3, 200}, Case{"svg", 400, 4, 200}}) {
        graphics_settings.scale = c.scale;
        std::string path = file(std::string("units.") + c.kind);
        ASSERT_TRUE(draw_to_file(c.kind, path, 200, 100, +[] {
            seen_glyph_scale = drawing_state.glyph_scale;
            seen_width = drawing_state.width;
            begin_canvas();
        }));
        EXPECT_EQ(seen_glyph_scale, c.glyph_scale) << c.kind << " " << c.scale;
        EXPECT_EQ(seen_width, c.width) << c.kind;
        EXPECT_EQ(graphics_settings.width, 200);  // the user's setting is left alone
    }
}

}  // namespace

namespace {

TEST_F(VectorFiles, TheProgramsOwnDegreeSignAndUserTextReachTheFontsAsThemselves) {
    graphics_settings.use_fonts = 1;
    auto draw = +[] {
        begin_canvas();
        set_color(15);
        // The byte F8 is the program's own degree sign and not valid UTF-8; the rest of the text
        // is UTF-8.
        draw_text("12\xF8 Zo\xC3\xAB \xE6\x9D\xB1", 50 * drawing_state.unit, 20 * drawing_state.unit, 0);
    };
    std::string svg = file("degree.svg");
    ASSERT_TRUE(draw_to_file("svg", svg, 200, 40, draw));
    EXPECT_NE(read_file(svg).find(">12\xC2\xB0 Zo\xC3\xAB \xE6\x9D\xB1</text>"), std::string::npos);
    Picture p;
    EXPECT_TRUE(decode_picture("svg", svg, p));
    // The metafile's text font is Western: the degree sign and the e with
    // diaeresis as their Latin-1 bytes, the character it lacks as '?'.
    std::string wmf = file("degree.wmf");
    ASSERT_TRUE(draw_to_file("wmf", wmf, 200, 40, draw));
    std::string text;
    std::string s = read_file(wmf);
    // This text has one record per character, so the first character byte of each is enough to
    // rebuild it.
    for (const Record& r : records(s))
        if (r.function == 0x0A32) text += s[r.at + 14];
    EXPECT_EQ(text, "12\xB0 Zo\xEB ?");
    // PostScript's text font is re-encoded to Latin-1 the same way, and
    // Ghostscript shows the text as it was typed, '?' for what it lacks.
    std::string eps = file("degree.eps");
    ASSERT_TRUE(draw_to_file("eps", eps, 200, 40, draw));
    EXPECT_NE(read_file(eps).find("(12\\260 Zo\\353 ?)center"), std::string::npos);
    const std::string shown = eps + ".txt";
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile='" + shown + "' '" + eps + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(read_file(shown).find("12\xC2\xB0 Zo\xC3\xAB ?"), std::string::npos) << read_file(shown);
    std::remove(shown.c_str());
}

// Each character is one byte of the text font: Latin-1 as itself, anything
// else (a character beyond Latin-1, a control, a byte that is not UTF-8) '?'.
TEST(PostScriptText, IsLatin1WithAQuestionMarkForTheRest) {
    // One '?' stands for one character, not one byte: the six bytes of the third case are two
    // characters. Bytes that are not UTF-8 count singly, so FF and the C3 with nothing after it
    // give one each. C2 A0 is kept as A0, but C2 85 decodes to a control and is replaced.
    struct Case { const char* utf8; const char* latin1; } cases[] = {
        {"Zo\xC3\xAB", "Zo\xEB"},
        {"\xC3\x80 \xC3\xBF \xC2\xA0", "\xC0 \xFF \xA0"},
        {"\xE6\x9D\xB1\xE4\xBA\xAC", "??"},
        {"e\xCC\x81", "e?"},            // a combining accent
        {"\xC2\x85\x07\x7F", "???"},    // C1 and C0 controls, DEL
        {"\xFF-\xC3", "?-?"},            // not UTF-8
        {"\xE2\x82\xAC 5", "? 5"},        // the euro sign is not in Latin-1
    };
    for (const Case& c : cases) EXPECT_EQ(latin1_text(c.utf8), c.latin1) << c.utf8;
}

}  // namespace
