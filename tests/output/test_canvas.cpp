#include <gtest/gtest.h>

#include "output/canvas.h"

namespace {

// A row filled in bytes holds the colour on exactly the pixels of the span,
// whichever nibble the span starts and ends in, and leaves its neighbours.
TEST(CanvasRowFill, SetsExactlyTheSpanWhateverItsNibbles) {
    struct Span { int x1, x2; } spans[] = {{0, 8}, {1, 8}, {0, 7}, {1, 6}, {3, 3}, {4, 4}, {2, 3}, {5, 4}, {0, 8}};
    for (const Span& s : spans) {
        ASSERT_TRUE(allocate_canvas(9, 2, 2));
        for (int x = 0; x < 9; x++) {
            set_canvas_pixel(canvas, x, 0, 3);
            set_canvas_pixel(canvas, x, 1, 3);
        }
        fill_canvas_row(canvas, 0, s.x1, s.x2, 12);
        for (int x = 0; x < 9; x++) {
            int want = (x >= s.x1 && x <= s.x2) ? 12 : 3;
            EXPECT_EQ(canvas_pixel(canvas, x, 0), want) << "span " << s.x1 << ".." << s.x2 << " pixel " << x;
            EXPECT_EQ(canvas_pixel(canvas, x, 1), 3) << "the next row is left alone";
        }
    }
    reset_canvas();
}

}  // namespace
