#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <map>
#include <set>

#include "graphics/draw.h"
#include "switches/command_line.h"
#include "graphics/glyphs.h"
#include "graphics/drawing_state.h"
#include "graphics/test_picture.h"
#include "output/canvas.h"
#include "output/vector_output.h"
#include "picture_files.h"

namespace {

// The small picture of the hand-worked pixels: a red line (2,3)-(17,9) and
// a cyan ellipse in the rectangle (20,5)-(36,25), on black.  Coordinates
// are in device units, `unit` of them to the pixel.
void draw_hand_picture() {
    const int u = drawing_state.unit;
    begin_canvas();
    set_color(9);
    draw_line(2 * u, 3 * u, 17 * u, 9 * u, 0);
    set_color(14);
    draw_ellipse(20 * u, 5 * u, 36 * u, 25 * u);
}

// Many points: a metafile of more than 25000 bytes.
void draw_many_points() {
    begin_canvas();
    set_color(15);
    for (int i = 0; i < 3000; i++) draw_point(i % 400 * drawing_state.unit, i / 400 * drawing_state.unit);
}

// Pixels of `a` not matched by a pixel of the same colour in `b` within
// `reach` pixels, counted over the pixels of `a` that are not background.
int unmatched(const Picture& a, const Picture& b, int reach) {
    int missing = 0;
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++) {
            if (a.at(x, y) == a.at(0, 0) && a.at(x, y) == std::array<int, 3>{0, 0, 0}) continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; dy++)
                for (int dx = -reach; dx <= reach && !found; dx++) {
                    int u = x + dx, v = y + dy;
                    if (u >= 0 && v >= 0 && u < b.width && v < b.height && b.at(u, v) == a.at(x, y)) found = true;
                }
            if (!found) missing++;
        }
    return missing;
}

int lit_count(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            if (p.at(x, y) != std::array<int, 3>{0, 0, 0}) n++;
    return n;
}

using GraphicsFiles = GraphicsFileTest;

// At scale 200 the fine glyphs are drawn, at 300 the standard ones.
class TestPicture : public GraphicsFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(TestPicture, IsTheSameInEveryRasterAndCloseInEveryVectorFile) {
    graphics_settings.use_fonts = 0;
    graphics_settings.scale = GetParam();
    std::map<std::string, Picture> pictures;
    for (const char* kind : {"bmp", "png", "svg", "eps", "wmf"}) {
        std::string path = file(std::string("picture.") + kind);
        ASSERT_TRUE(draw_to_file(kind, path, 600, 600, draw_test_picture)) << kind;
        ASSERT_TRUE(decode_picture(kind, path, pictures[kind])) << kind;
    }
    const Picture& bmp = pictures["bmp"];
    ASSERT_EQ(bmp.width, 600);
    ASSERT_EQ(bmp.height, 600);
    EXPECT_EQ(pictures["png"].rgb, bmp.rgb);
    // Every palette colour is in the picture, and nothing else.
    std::set<int> colours;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 600; x++) colours.insert(bmp.colour(x, y));
    EXPECT_EQ(colours.size(), 16u);
    EXPECT_FALSE(colours.count(-1));
    // The vector files, rasterised, light the pixels the bitmap lights: SVG
    // to within one pixel; PostScript to within two, since its paths run
    // along pixel edges and its boxes end a pixel short.
    for (auto [kind, reach] : {std::pair{"svg", 1}, std::pair{"eps", 2}}) {
        const Picture& v = pictures[kind];
        ASSERT_EQ(v.width, 600) << kind;
        ASSERT_EQ(v.height, 600) << kind;
        int lit = lit_count(bmp);
        EXPECT_LT(unmatched(bmp, v, reach), lit / 1000) << kind << " misses pixels of the bitmap";
        EXPECT_LT(unmatched(v, bmp, reach), lit / 1000) << kind << " has pixels the bitmap lacks";
    }
    // The filled boxes of the palette strip are the palette colours in every
    // file; the metafile renders at 72 units per inch of its six-inch width.
    for (int i = 0; i < 16; i++) {
        int x = static_cast<int>(600 * (0.03 + 0.0575 * i + 0.025)), y = static_cast<int>(600 * 0.275);
        for (const char* kind : {"bmp", "svg", "eps"}) EXPECT_EQ(pictures[kind].colour(x, y), i) << kind;
        const Picture& wmf = pictures["wmf"];
        EXPECT_EQ(wmf.width, 432);
        EXPECT_EQ(wmf.colour(x * 432 / 600, y * 432 / 600), i) << "wmf box " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TestPicture, ::testing::Values(200, 300));

TEST_F(GraphicsFiles, TestPictureWithFontsIsReadByEveryVectorDecoder) {
    graphics_settings.use_fonts = 1;
    for (const char* kind : {"eps", "ps", "wmf", "svg"}) {
        std::string path = file(std::string("fonts.") + kind);
        ASSERT_TRUE(draw_to_file(kind, path, 640, 480, draw_test_picture)) << kind;
        Picture p;
        EXPECT_TRUE(decode_picture(kind, path, p)) << kind;
        EXPECT_GT(lit_count(p), 10000) << kind;
    }
}

TEST_F(GraphicsFiles, TheSwitchesChooseTheFileKindByTheNameAndTheFileIsThatKind) {
    for (const char* kind : {"png", "svg", "bmp", "xbm", "eps", "ps", "wmf", "txt"}) {
        reset_all();
        derive_object_colours();
        std::string path = file(std::string("switched.") + kind);
        ASSERT_EQ(process_switches({"orrerium", "=Xw", "300", "200", "=Xo", path}), 1) << kind;
        EXPECT_EQ(graphics_state.output_name, path);
        ASSERT_TRUE(run_graphics_pass(draw_test_picture)) << kind;
        if (std::string(kind) == "txt") {
            std::vector<std::string> lines = text_lines(read_file(path));
            EXPECT_EQ(lines.size(), 200u);
            EXPECT_EQ(lines[0].size(), 300u);
            continue;
        }
        Picture p;
        ASSERT_TRUE(decode_picture(kind, path, p)) << kind;
        if (std::string(kind) != "ps" && std::string(kind) != "wmf") {
            EXPECT_EQ(p.width, 300) << kind;
            EXPECT_EQ(p.height, 200) << kind;
        }
    }
    // A kind chosen before the name stays: an SVG name written as a BMP.
    reset_all();
    std::string path = file("chosen.svg");
    ASSERT_EQ(process_switches({"orrerium", "=Xb", "=Xo", path}), 1);
    ASSERT_TRUE(run_graphics_pass(draw_hand_picture));
    Picture p;
    EXPECT_TRUE(decode_picture("bmp", path, p));
}

TEST_F(GraphicsFiles, HandWorkedPixelsInEveryFormat) {
    graphics_settings.use_fonts = 0;
    struct Point { int x, y, colour; };
    const Point points[] = {{2, 3, 9}, {17, 9, 9}, {36, 15, 14}, {28, 25, 14}, {20, 15, 14}, {28, 5, 14}};
    for (const char* kind : {"bmp", "png", "svg", "eps"}) {
        std::string path = file(std::string("hand.") + kind);
        ASSERT_TRUE(draw_to_file(kind, path, 40, 30, draw_hand_picture));
        Picture p;
        ASSERT_TRUE(decode_picture(kind, path, p));
        ASSERT_EQ(p.width, 40);
        for (Point q : points) {
            bool found = p.colour(q.x, q.y) == q.colour;
            // PostScript strokes run along pixel edges: allow the next pixel.
            if (std::string(kind) == "eps")
                for (int d = -1; d <= 1; d++)
                    for (int e = -1; e <= 1; e++) found = found || p.colour(q.x + d, q.y + e) == q.colour;
            EXPECT_TRUE(found) << kind << " at " << q.x << "," << q.y;
        }
        EXPECT_EQ(p.colour(10, 20), 0) << kind;
    }
}

TEST_F(GraphicsFiles, X11BitmapsReadBackWithTheirDarkPixels) {
    for (int reversed : {0, 1}) {
        graphics_settings.reversed = reversed;
        std::string bmp_path = file("dark.bmp");
        ASSERT_TRUE(draw_to_file("bmp", bmp_path, 37, 21, draw_hand_picture));
        Picture bmp;
        ASSERT_TRUE(decode_picture("bmp", bmp_path, bmp));
        for (const char* kind : {"xbm-N", "xbm-C", "xbm-V"}) {
            // A name that is no C identifier still gives a file the decoder reads.
            std::string path = file(std::string("9 dark-") + kind + ".xbm");
            ASSERT_TRUE(draw_to_file(kind, path, 37, 21, draw_hand_picture));
            Picture x;
            ASSERT_TRUE(decode_picture("xbm", path, x)) << kind;
            ASSERT_EQ(x.width, 37);
            ASSERT_EQ(x.height, 21);
            int wrong = 0;
            for (int y = 0; y < 21; y++)
                for (int i = 0; i < 37; i++) {
                    int c = bmp.colour(i, y);
                    bool dark = reversed ? c != 15 : c == 0;
                    if (dark != (x.at(i, y)[0] == 0)) wrong++;  // 1 bits are drawn black
                }
            EXPECT_EQ(wrong, 0) << kind << " reversed " << reversed;
        }
    }
}

TEST_F(GraphicsFiles, AsciiPictureAndMonochromeFiles) {
    std::string path = file("pic.txt");
    ASSERT_TRUE(draw_to_file("ascii", path, 40, 30, draw_hand_picture));
    std::vector<std::string> lines = text_lines(read_file(path));
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[3].substr(0, 4), "0099");
    EXPECT_EQ(lines[15].substr(19, 3), "0e0");
    graphics_settings.color = 0;
    ASSERT_TRUE(draw_to_file("ascii", path, 40, 30, draw_hand_picture));
    lines = text_lines(read_file(path));
    EXPECT_EQ(lines[3].substr(0, 4), "##--");
    // Monochrome BMP and PNG: one bit, white for any colour but black.
    for (const char* kind : {"bmp", "png"}) {
        std::string p = file(std::string("mono.") + kind);
        ASSERT_TRUE(draw_to_file(kind, p, 40, 30, draw_hand_picture));
        Picture picture;
        ASSERT_TRUE(decode_picture(kind, p, picture));
        EXPECT_EQ(picture.colour(2, 3), 15) << kind;
        EXPECT_EQ(picture.colour(28, 5), 15) << kind;
        EXPECT_EQ(picture.colour(10, 20), 0) << kind;
    }
}

TEST_F(GraphicsFiles, BandedBitmapEqualsTheWholeOne) {
    std::string whole = file("whole.bmp"), banded = file("banded.bmp");
    ASSERT_TRUE(draw_to_file("bmp", whole, 300, 203, draw_test_picture));
    MessageCapture messages;
    canvas.memory_limit = 150 * 40;  // 40 rows of 150 bytes: bands of 26 rows
    ASSERT_TRUE(draw_to_file("bmp", banded, 300, 203, draw_test_picture));
    EXPECT_EQ(messages.errors, 0);
    EXPECT_GE(messages.messages.size(), 3u);
    EXPECT_EQ(messages.messages[0], "Orrerium Warning|The bitmap must be generated in multiple stages.");
    EXPECT_EQ(read_file(banded), read_file(whole));
}

TEST_F(GraphicsFiles, BitmapWithoutMemoryEndsThePassAndLeavesTheOldFile) {
    std::string path = file("nomemory.bmp");
    ASSERT_TRUE(draw_to_file("bmp", path, 50, 40, draw_hand_picture));
    const std::string before = read_file(path);
    struct Case { const char* kind; std::size_t limit; };
    for (Case c : {Case{"bmp", 10}, Case{"png", 500}, Case{"xbm-N", 500}}) {
        MessageCapture messages;
        canvas.memory_limit = c.limit;  // BMP: not even one row of 25 bytes; others: not the whole
        EXPECT_FALSE(draw_to_file(c.kind, path, 50, 40, draw_hand_picture)) << c.kind;
        EXPECT_EQ(messages.errors, 1) << c.kind;
        EXPECT_EQ(messages.messages.back(), "Orrerium Error|There is not enough memory for a bitmap of 50 by 40 pixels.");
        EXPECT_EQ(read_file(path), before);
    }
}

TEST_F(GraphicsFiles, AFileThatCannotBeWrittenIsAnError) {
    MessageCapture messages;
    EXPECT_FALSE(draw_to_file("png", temp_path("no-such-dir/x.png"), 40, 30, draw_hand_picture));
    EXPECT_GE(messages.errors, 1);
    // The metafile that outgrows its buffer is not written, and the file
    // that was there stays as it was.
    std::string path = file("big.wmf");
    ASSERT_TRUE(draw_to_file("bmp", path, 40, 30, draw_hand_picture));
    const std::string before = read_file(path);
    metafile_memory_limit = 25000;
    MessageCapture overflow;
    EXPECT_FALSE(draw_to_file("wmf", path, 600, 600, draw_many_points));
    EXPECT_EQ(overflow.errors, 1);
    EXPECT_EQ(overflow.messages.back(), "Orrerium Error|Metafile would be more than 25000 bytes.");
    EXPECT_EQ(overflow.messages.front(), "Orrerium Warning|Attempting to get maximum memory for metafile.");
    EXPECT_EQ(read_file(path), before);
}

TEST_F(GraphicsFiles, WithoutANameTheOutputPromptStopsAtTheEndOfInput) {
    FILE* input = tmpfile();
    fputs("typed.png\n", input);
    rewind(input);
    graphics_name_input = input;  // a file, not a terminal: nothing is asked
    MessageCapture messages;
    choose_file_kind("png");
    graphics_state.output_name.clear();
    EXPECT_FALSE(run_graphics_pass(draw_hand_picture));
    EXPECT_EQ(messages.errors, 1);
    EXPECT_EQ(messages.messages.back(), "Orrerium Error|No file was named for the graphic chart: name one with =Xo FILE.");
    fclose(input);
}

TEST_F(GraphicsFiles, OnATerminalThePromptAsksUntilANameOrTheEndOfInput) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    FILE* terminal = fdopen(slave, "r");
    graphics_name_input = terminal;
    const std::string path = file("asked.png");
    const std::string typed = "\n  \n" + path + "\n";
    ASSERT_EQ(write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    choose_file_kind("png");
    graphics_state.output_name.clear();
    graphics_settings.width = 40;
    graphics_settings.height = 30;
    EXPECT_TRUE(run_graphics_pass(draw_hand_picture));
    EXPECT_EQ(graphics_state.output_name, path);
    Picture p;
    EXPECT_TRUE(decode_picture("png", path, p));
    // The end of input (the terminal hung up) stops the pass with an error.
    ASSERT_EQ(write(master, "\n", 1), 1);
    close(master);
    graphics_state.output_name.clear();
    MessageCapture messages;
    EXPECT_FALSE(run_graphics_pass(draw_hand_picture));
    EXPECT_EQ(messages.errors, 1);
    fclose(terminal);
}

TEST_F(GraphicsFiles, FileSizesAreLimited) {
    std::string path = file("limit.bmp");
    graphics_settings.width = 2731;
    graphics_settings.height = 200;
    ASSERT_TRUE(draw_to_file("bmp", path, 2731, 20, draw_hand_picture));
    Picture p;
    ASSERT_TRUE(decode_picture("bmp", path, p));
    EXPECT_EQ(p.width, 2730);
    // Default sizes: 480 square, the side bar of a wheel adding 160.
    settings.show_wheel = 1;
    ASSERT_TRUE(draw_to_file("bmp", path, 0, 0, draw_hand_picture));
    ASSERT_TRUE(decode_picture("bmp", path, p));
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    // The aspect grid is a square of its cells, 14 steps each; the
    // astro-graph twice as wide as high, whatever the size asked for.
    settings.show_wheel = 0;
    struct Case { int grid, grid_cells, relationship, astro_graph, width, height; };
    for (Case c : {Case{1, 20, 0, 0, 20 * 2 * 14 + 1, 20 * 2 * 14 + 1}, Case{1, 20, -1, 0, 21 * 28 + 1, 21 * 28 + 1},
                   Case{1, 115, 0, 0, 2730, 2730}, Case{0, 20, 0, 1, 720, 360}}) {
        settings.show_grid = c.grid;
        settings.show_astro_graph = c.astro_graph;
        settings.relationship = c.relationship;
        graphics_settings.grid_cells = c.grid_cells;
        ASSERT_TRUE(draw_to_file("bmp", path, 300, 300, draw_hand_picture));
        ASSERT_TRUE(decode_picture("bmp", path, p));
        EXPECT_EQ(p.width, c.width) << c.grid_cells;
        EXPECT_EQ(p.height, c.height) << c.grid_cells;
    }
}

}  // namespace
