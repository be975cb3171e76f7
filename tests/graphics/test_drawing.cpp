/*
 * Checks the drawing primitives, from single points and lines up to glyphs and text, by what they
 * leave behind. The fixture prepares the global canvas and drawing_state, a test draws in colour 9
 * over 0, and the set of lit pixels is compared with one worked out by hand or drawn from the
 * glyph tables. Since that state is global, it is reset around each test, and a test that needs
 * another canvas size calls start again before changing settings. The last test replaces the
 * platform hooks and compares the recorded calls instead of pixels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/reset.h"
#include "core/platform.h"
#include "core/records.h"
#include "core/text_output.h"
#include "graphics/graphics_pass.h"
#include "graphics/draw.h"
#include "graphics/glyph_tables.h"
#include "graphics/glyphs.h"
#include "core/graphics_settings.h"
#include "graphics/drawing_state.h"
#include "output/canvas.h"
#include "output_capture.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Draws on a w x h bitmap canvas of colour 0 with the current colour 9.
class BitmapDrawing : public ::testing::Test {
protected:
    void SetUp() override { start(40, 30); }
    void TearDown() override { reset_all(); }
    // Resets first, so settings a test made before calling this are lost. With rows left at 0 the
    // canvas holds the full height; a smaller value gives a band of the picture, while
    // drawing_state.height stays the full h.
    void start(int w, int h, int rows = 0) {
        reset_all();
        ASSERT_TRUE(allocate_canvas(w, h, rows ? rows : h));
        drawing_state.target = TARGET_BITMAP;
        drawing_state.width = w;
        drawing_state.height = h;
        drawing_state.glyph_scale = 1;
        set_color(9);
    }
    void clear() { fill_canvas(0); }
    void fill_canvas(int c) {
        // Runs over the rows the canvas really holds, which are fewer than the picture height for
        // a band.
        for (int y = 0; y < canvas_rows_held(canvas); y++)
            for (int x = 0; x < canvas.width; x++) set_canvas_pixel(canvas, x, y, c);
    }
    // Collects each pixel that is not 0, whatever its colour. The stored row is shifted by
    // origin_y, so row 5 of a band starting at 10 is reported as y = 15 and tests can use picture
    // coordinates throughout.
    Pixels lit() const {
        Pixels p;
        for (int y = 0; y < canvas_rows_held(canvas); y++)
            for (int x = 0; x < canvas.width; x++)
                if (canvas_pixel(canvas, x, y)) p.insert({x, y + canvas.origin_y});
        return p;
    }
};

TEST_F(BitmapDrawing, LineEndsAndItsReverseLightTheSamePixels) {
    // The count is the longer of the two extents plus one: (2,3) to (17,9) spans 15 columns and 6
    // rows, so 16 pixels, and a line from a point to itself lights 1.
    struct Case { int x1, y1, x2, y2; std::size_t count; };
    for (Case c : {Case{2, 3, 17, 9, 16}, Case{5, 20, 5, 2, 19}, Case{0, 0, 12, 12, 13}, Case{30, 4, 3, 11, 28},
                   Case{7, 7, 7, 7, 1}, Case{10, 1, 14, 28, 28}}) {
        clear();
        draw_line(c.x1, c.y1, c.x2, c.y2, 0);
        Pixels forward = lit();
        EXPECT_EQ(forward.size(), c.count);
        EXPECT_TRUE(forward.count({c.x1, c.y1}) && forward.count({c.x2, c.y2})) << c.x1 << "," << c.y1;
        clear();
        // Drawing from the other end must settle rounding the same way, otherwise a line would
        // change shape with the order of its ends.
        draw_line(c.x2, c.y2, c.x1, c.y1, 0);
        EXPECT_EQ(lit(), forward) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
    // Worked by hand: n = 15, m = 6, the error starts at 7 and the line
    // (2,3)-(17,9) steps down on reaching x = 4, 6, 9, 11, 14 and 16.
    clear();
    draw_line(2, 3, 17, 9, 0);
    // Adding 6 for each column to the starting 7 gives 13 at x = 3 and 19 at x = 4. That passes
    // 15, so y goes from 3 to 4 and an error of 4 carries on.
    Pixels expected = {{2, 3}, {3, 3}, {4, 4}, {5, 4}, {6, 5}, {7, 5}, {8, 5}, {9, 6},
                       {10, 6}, {11, 7}, {12, 7}, {13, 7}, {14, 8}, {15, 8}, {16, 9}, {17, 9}};
    EXPECT_EQ(lit(), expected);
}

TEST_F(BitmapDrawing, SkipsLightOnePixelAndLeaveTheRestOut) {
    for (int skip : {1, 2, 3}) {
        clear();
        draw_line(0, 5, 20, 5, skip);
        Pixels expected;
        // The pattern has a period of skip + 1, counted from the first end. With skip 2 the pixels
        // are 0, 3, ... 18, so the far end at 20 stays dark.
        for (int x = 0; x <= 20; x += skip + 1) expected.insert({x, 5});
        EXPECT_EQ(lit(), expected) << "skip " << skip;
    }
    clear();
    draw_line(0, 5, 20, 5, -4);  // a negative skip is solid
    EXPECT_EQ(lit().size(), 21u);
}

TEST_F(BitmapDrawing, PointsAreClampedIntoTheCanvasAndDroppedOutsideTheBand) {
    // Each coordinate is clamped by itself: (-5, 3) lands on (0, 3) and (45, 40) on the corner
    // (39, 29).
    draw_point(-5, 3);
    draw_point(45, 40);
    EXPECT_EQ(lit(), (Pixels{{0, 3}, {39, 29}}));
    start(40, 30, 10);
    // Ten rows held from row 10 on cover 10 to 19. Rows 5 and 25 lie inside the 30-row picture, so
    // clamping leaves them alone and they must be dropped, not moved to the band's edge.
    canvas.origin_y = 10;
    draw_point(4, 5);   // above the band
    draw_point(4, 25);  // below it
    draw_point(4, 15);
    // A thick point is a plus sign: the centre and its four direct neighbours.
    draw_thick_point(20, 12);
    EXPECT_EQ(lit(), (Pixels{{4, 15}, {20, 12}, {20, 11}, {19, 12}, {21, 12}, {20, 13}}));
}

TEST_F(BitmapDrawing, BoxesAndFilledBoxesAreClipped) {
    // On the 40 x 30 canvas the corners come down to columns 0 to 2 and rows 28 to 29, both ends
    // included.
    fill_box(-3, 28, 2, 35);
    EXPECT_EQ(lit(), (Pixels{{0, 28}, {1, 28}, {2, 28}, {0, 29}, {1, 29}, {2, 29}}));
    clear();
    // The sides are 2 pixels thick and the top and bottom 1. That makes two rows of 6, plus three
    // rows between them with 2 pixels at each side, 24 in all; (12, 12) is the first column of the
    // hollow inside.
    draw_box(10, 10, 15, 14, 2, 1);
    Pixels p = lit();
    EXPECT_EQ(p.size(), 6u + 6u + 3u * 2u * 2u);
    EXPECT_TRUE(p.count({10, 10}) && p.count({15, 14}) && p.count({11, 12}) && p.count({14, 12}));
    EXPECT_FALSE(p.count({12, 12}));
}

TEST_F(BitmapDrawing, EllipseTouchesItsRectangleAtFourPoints) {
    draw_ellipse(20, 5, 36, 25);
    Pixels p = lit();
    // Worked by hand: centre (28, 15), radii 8 and 10.
    for (auto point : {std::pair{36, 15}, std::pair{28, 25}, std::pair{20, 15}, std::pair{28, 5}})
        EXPECT_TRUE(p.count(point)) << point.first << "," << point.second;
    // No pixel may fall outside the given rectangle, whose edges count as inside.
    for (auto [x, y] : p) {
        EXPECT_GE(x, 20);
        EXPECT_LE(x, 36);
        EXPECT_GE(y, 5);
        EXPECT_LE(y, 25);
    }
}

TEST_F(BitmapDrawing, ClippedAndWrappedLines) {
    draw_clipped_line(0, 0, 30, 30, 10, 5, 20, 25, 0);
    // The set is ordered by x and then y, so begin and rbegin are the leftmost and rightmost
    // pixels. On this diagonal the x limits 10 and 20 cut before the y limits 5 and 25 do.
    EXPECT_EQ(*lit().begin(), std::make_pair(10, 10));
    EXPECT_EQ(*lit().rbegin(), std::make_pair(20, 20));
    // From x = 35 to x = 3 on a map of 0..39 the short way is over the edge.
    clear();
    draw_wrapped_line(35, 10, 3, 10, 0, 39);
    Pixels p = lit();
    EXPECT_TRUE(p.count({39, 10}) && p.count({0, 10}) && p.count({3, 10}) && p.count({35, 10}));
    EXPECT_FALSE(p.count({20, 10}));
    clear();
    // With a start x of -1 no line is drawn, only the end point.
    draw_wrapped_line(-1, 0, 7, 8, 0, 39);
    EXPECT_EQ(lit(), (Pixels{{7, 8}}));
    // A short step is drawn directly; in the asymmetric mode (negative left)
    // a step to the right must be longer before it counts as a crossing.
    clear();
    draw_wrapped_line(10, 10, 14, 10, 0, 39);
    EXPECT_EQ(lit().size(), 5u);
    clear();
    // The step to the right is 25, below 31, so the line passes through x = 20.
    draw_wrapped_line(5, 20, 30, 20, -2, 39);  // threshold 7 * 18 / 4 = 31: drawn directly
    EXPECT_TRUE(lit().count({20, 20}));
    clear();
    // The same distance leftwards exceeds 4, so the line leaves at 39 and comes back at column 2,
    // the left edge given as -2.
    draw_wrapped_line(30, 20, 5, 20, -2, 39);  // threshold 18 / 4 = 4: over the edges
    Pixels over = lit();
    EXPECT_FALSE(over.count({20, 20}));
    EXPECT_TRUE(over.count({39, 20}) && over.count({2, 20}) && over.count({5, 20}));
}

TEST_F(BitmapDrawing, StrokeLanguage) {
    struct Case { const char* strokes; Pixels pixels; };
    for (const Case& c : {
             // A letter gives the direction and the number the length, 1 if absent; case does not
             // matter. U0 lights just the current point, B moves without drawing, and N returns to
             // where the move began. In BNR2U0 the point lit is (12, 10), so after B the N does
             // not bring the position back.
             Case{"U0", {{10, 10}}},
             Case{"NL2NR2", {{8, 10}, {9, 10}, {10, 10}, {11, 10}, {12, 10}}},
             Case{"BR2D1", {{12, 10}, {12, 11}}},
             Case{"BNR2U0", {{12, 10}}},
             Case{"ndL", {{10, 10}, {10, 11}, {9, 10}}},
             Case{"F2", {{10, 10}, {11, 11}, {12, 12}}},
         }) {
        clear();
        draw_strokes(c.strokes, 10, 10);
        EXPECT_EQ(lit(), c.pixels) << c.strokes;
    }
    MessageCapture messages;
    clear();
    draw_strokes("R2XD", 10, 10);  // X is no direction: reported, the move keeps going right
    EXPECT_EQ(messages.errors, 1);
    // R2 ends at (12, 10), the unknown letter still draws one pixel on to (13, 10), and D goes
    // down from there.
    EXPECT_EQ(lit(), (Pixels{{10, 10}, {11, 10}, {12, 10}, {13, 10}, {13, 11}}));
}

TEST_F(BitmapDrawing, FineGlyphsAtEvenStepsAndGlyphChoices) {
    // The standard Aries glyph at step 1 and 3, the fine one at step 2 drawn with step 1.
    auto glyph_pixels = [&](const char* strokes, int step) {
        // Leaves glyph_scale at the step it was given, so callers that need another scale must set
        // it again afterwards.
        clear();
        drawing_state.glyph_scale = step;
        draw_strokes(strokes, 20, 15);
        return lit();
    };
    struct Case { int step; const char* expected; };
    for (Case c : {Case{1, sign_glyphs[1].standard}, Case{2, sign_glyphs[1].fine}, Case{3, sign_glyphs[1].standard},
                   Case{4, sign_glyphs[1].fine}}) {
        // An even step uses the fine strokes at half the scale: step 4 must equal the fine glyph
        // at 2, while step 3 equals the standard one at 3.
        Pixels want = glyph_pixels(c.expected, c.step % 2 ? c.step : c.step / 2);
        clear();
        drawing_state.glyph_scale = c.step;
        draw_sign(1, 20, 15);
        EXPECT_EQ(lit(), want) << "step " << c.step;
        // The halved scale must not leak out of draw_sign into later drawing.
        EXPECT_EQ(drawing_state.glyph_scale, c.step);
    }
    struct Choice { int choice; int object; const char* expected; };
    // Each decimal digit of the choice picks the form of one glyph: the first for sign 10 (signs
    // are given as negative numbers here), then objects 8, 10 and 17. A 1 keeps the usual form;
    // 1113 picks the third form of object 17.
    for (Choice c : {Choice{2111, -10, sign_glyphs[13].standard}, Choice{1211, 8, object_glyphs[42].standard},
                     Choice{1121, 10, object_glyphs[43].standard}, Choice{1112, 17, object_glyphs[44].standard},
                     Choice{1113, 17, object_glyphs[45].standard}, Choice{1111, 8, object_glyphs[8].standard}}) {
        Pixels want = glyph_pixels(c.expected, 1);
        graphics_settings.glyph_choice = c.choice;
        derive_display_colours();
        clear();
        if (c.object < 0)
            draw_sign(-c.object, 20, 15);
        else
            draw_object(c.object, 20, 15);
        EXPECT_EQ(lit(), want) << c.choice;
    }
}

TEST_F(BitmapDrawing, LabelsOffDrawsNoObjectsButSignsHousesAndAspects) {
    graphics_settings.labels = 0;
    draw_object(1, 20, 15);
    draw_object(50, 20, 15);
    EXPECT_TRUE(lit().empty());
    draw_sign(2, 10, 10);
    draw_house_number(3, 30, 10);
    draw_aspect(4, 20, 20);
    EXPECT_FALSE(lit().empty());
}

TEST_F(BitmapDrawing, ParallelAspectsUseTheirGlyphs) {
    settings.aspects_parallel = 1;
    // With parallels on, aspect 2 takes its strokes from entry 20 of the table.
    draw_aspect(2, 20, 15);
    Pixels parallel = lit();
    clear();
    draw_strokes(aspect_glyphs[20].standard, 20, 15);
    EXPECT_EQ(lit(), parallel);
}

TEST_F(BitmapDrawing, TextCellsAndBackground) {
    start(200, 80);
    drawing_state.unit = 1;
    drawing_state.glyph_scale = 2;
    // Three characters centred at (100, 50) start their first cell at x = 92, y = 45.
    draw_text("|||", 100, 50, 0);
    Pixels want;
    // Without TEXT_SCALED the unit of 1 sets the cell width of 6, not glyph_scale. The bar stands
    // two columns into its cell, so at x = 94, 100 and 106, with a gap at row 48.
    for (int cell = 0; cell < 3; cell++)
        for (int y : {45, 46, 47, 49, 50, 51}) want.insert({92 + 6 * cell + 2, y});
    EXPECT_EQ(lit(), want);
    EXPECT_EQ(drawing_state.glyph_scale, 2);
    // With a background box at glyph_scale the box covers n x 6 steps by 8 steps and more.
    fill_canvas(3);
    drawing_state.color_off = 0;
    set_color(9);
    draw_text("ab", 100, 50, TEXT_SCALED | TEXT_BACKGROUND | TEXT_LEFT | TEXT_TOP);
    EXPECT_EQ(canvas_pixel(canvas, 102, 50), 0);
    // Two characters of 6 steps at scale 2 are 24 pixels wide. Starting at 102, the last covered
    // column is 125, and 126 still shows the 3.
    EXPECT_EQ(canvas_pixel(canvas, 102 + 23, 50 + 16), 0);
    EXPECT_EQ(canvas_pixel(canvas, 102 + 24, 50), 3);
    EXPECT_EQ(canvas_pixel(canvas, 101, 50), 3);
}

TEST_F(BitmapDrawing, UserTextIsDrawnInTheCodePageFont) {
    // The two UTF-8 bytes become the single code page byte 0x89, which is 137, the index of the
    // strokes used below.
    EXPECT_EQ(code_page_text("Zo\xC3\xAB"), "Zo\x89");
    EXPECT_EQ(code_page_text("\xE6\x9D\xB1"), "?");              // not in the code page
    EXPECT_EQ(code_page_text(std::string(1, '\xF8')), "\xF8");  // the program's own degree byte
    start(100, 30);
    drawing_state.unit = 1;
    draw_text("\xC3\xAB", 10, 2, TEXT_LEFT | TEXT_TOP);
    Pixels umlaut = lit();
    clear();
    // The strokes start at x = 11 for text placed at 10, one step in from the left.
    draw_strokes(text_font_strokes[137], 11, 2);
    EXPECT_EQ(lit(), umlaut);
    // Guards against both drawings being blank and therefore equal.
    EXPECT_FALSE(umlaut.empty());
}

TEST_F(BitmapDrawing, MonochromeAndReversedColours) {
    main_colours = {0, 15, 7, 8, 0, 0, 0, 0, 0};
    graphics_settings.color = 0;
    // The colours in drawing_state follow the settings only once this has run, so it is called
    // again after each change.
    derive_display_colours();
    EXPECT_EQ(drawing_state.color_on, 15);
    EXPECT_EQ(drawing_state.color_lite, 15);
    EXPECT_EQ(drawing_state.color_gray, 15);
    EXPECT_EQ(drawing_state.object_colours[5], 15);
    EXPECT_EQ(drawing_state.aspect_colours[3], 15);
    graphics_settings.color = 1;
    graphics_settings.reversed = 1;
    derive_display_colours();
    // Reversing exchanges the 0 and 15 of main_colours, and the lite colour becomes 8 instead of
    // 7.
    EXPECT_EQ(drawing_state.color_on, 0);
    EXPECT_EQ(drawing_state.color_off, 15);
    EXPECT_EQ(drawing_state.color_lite, 8);
}

}  // namespace

namespace {

// What the window receives through the platform's drawing hooks.
std::vector<std::string> window_calls;

TEST(WindowDrawing, PrimitivesReachThePlatformHooks) {
    reset_all();
    PlatformOps saved = platform;
    window_calls.clear();
    // Each hook writes its call as text, so one comparison checks the kind, the arguments and the
    // order together.
    platform.draw_pixel = [](int x, int y, int c) { window_calls.push_back(string_printf("pixel %d %d %d", x, y, c)); };
    platform.draw_line = [](int x1, int y1, int x2, int y2, int c) {
        window_calls.push_back(string_printf("line %d %d %d %d %d", x1, y1, x2, y2, c));
    };
    platform.fill_box = [](int x1, int y1, int x2, int y2, int c) {
        window_calls.push_back(string_printf("box %d %d %d %d %d", x1, y1, x2, y2, c));
    };
    platform.draw_ellipse = [](int x1, int y1, int x2, int y2, int c) {
        window_calls.push_back(string_printf("ellipse %d %d %d %d %d", x1, y1, x2, y2, c));
    };
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer.
    EXPECT_TRUE(run_graphics_pass(+[] {
        begin_canvas();
        set_color(9);
        draw_line(1, 2, 30, 2, 0);
        // A line with a skip cannot go out as one platform line, so it arrives as single pixels at
        // x = 0, 2 and 4.
        draw_line(0, 5, 4, 5, 1);
        draw_ellipse(10, 10, 20, 16);
    }));
    // The real hooks go back before the results are compared, so later tests do not write into
    // window_calls.
    platform = saved;
    // The default screen size is 480 square; a solid line ends on its last pixel.
    EXPECT_EQ(window_calls, (std::vector<std::string>{"box 0 0 479 479 0", "line 1 2 30 2 9", "pixel 30 2 9",
                                                      "pixel 0 5 9", "pixel 2 5 9", "pixel 4 5 9",
                                                      "ellipse 10 10 20 16 9"}));
    reset_all();
}

}  // namespace
