// A modern PNG is recorded and then drawn in bands on several threads, each
// band by the thread that compresses it.  Every way of drawing it gives the
// pixels, and so the bytes, of the picture drawn in one pass straight into
// the image: the wheel, the bi-wheel, the biorhythm, the grid, the world
// map and the astro-graph, in both themes and at sizes whose bands fall on
// odd rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/records.h"
#include "graphics/chart_pictures.h"
#include "output/cairo_canvas.h"

namespace {

struct Case {
    std::vector<std::string> chart;
    int width = 0, height = 0;  // 0: the chart's own size
};

// How the picture is drawn: the bands' setting and the most threads.
struct Way {
    int bands = 0;
    int threads = 0;
    const char* name = "";
};

int chosen_threads = 0;
void choose_threads() { settings.search_threads = chosen_threads; }

class PictureThreads : public ::testing::Test {
protected:
    void TearDown() override {
        modern_png_bands = 0;
        for (const std::string& f : files) std::remove(f.c_str());
        reset_all();
    }
    // Draws the chart's PNG the given way into a file of that name.
    std::string draw(const Case& c, const Way& way, const std::string& name) {
        const std::string path = temp_path(name);
        files.push_back(path);
        modern_png_bands = way.bands;
        chosen_threads = way.threads;
        EXPECT_EQ(draw_chart_file(c.chart, "modern-png", path, c.width, c.height, choose_threads), 0);
        modern_png_bands = 0;
        return path;
    }
    // The first pixel where the files' pictures, read by Pillow, differ.
    std::string first_difference(const std::string& one, const std::string& other) {
        Picture p, q;
        if (!decode_picture("png", one, p) || !decode_picture("png", other, q)) return "unreadable";
        if (p.width != q.width || p.height != q.height) return "another size";
        for (std::size_t k = 0; k < p.rgb.size(); k++)
            if (p.rgb[k] != q.rgb[k])
                return "row " + std::to_string(k / 3 / p.width) + ", column " + std::to_string(k / 3 % p.width);
        return "none";
    }
    std::vector<std::string> files;
};

TEST_F(PictureThreads, APngDrawnInBandsHasThePixelsOfOnePass) {
    const std::string a = test_data("pair_berlin.dat"), b = test_data("pair_new_york.dat");
    const std::vector<Case> cases = {
        {{}, 1000, 1000},
        {{"_YXT", "1"}, 601, 599},
        {{}, 2400, 2400},
        {{"=r0", a, b}, 1001, 777},
        {{"=rb", a, b}, 0, 0},
        {{"=g"}, 0, 0},
        {{"_YXT", "1", "=g"}, 0, 0},
        {{"=XW"}, 777, 555},
        {{"=L"}, 0, 0},
    };
    const Way one_pass{1, 4, "in one pass"};
    const std::vector<Way> ways = {
        {0, 4, "in the bands of the file on four threads"},
        {0, 1, "in the bands of the file on one thread"},
        {7, 3, "in seven bands on three threads before the file"},
        {64, 4, "in 64 bands on four threads before the file"},
    };
    for (std::size_t i = 0; i < cases.size(); i++) {
        const Case& c = cases[i];
        std::string what;
        for (const std::string& s : c.chart) what += s.substr(s.rfind('/') + 1) + " ";
        what += std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string first = draw(c, one_pass, "one-pass.png");
        const std::string reference = read_file(first);
        ASSERT_GT(reference.size(), 1000u) << what;
        for (std::size_t w = 0; w < ways.size(); w++) {
            const std::string banded = draw(c, ways[w], "banded-" + std::to_string(w) + ".png");
            // The compressor's output depends on the pixels alone, so equal
            // bytes are equal pixels; unequal files are decoded to say where.
            EXPECT_TRUE(read_file(banded) == reference)
                << what << " drawn " << ways[w].name << " differs from the picture drawn in one pass at "
                << first_difference(first, banded);
        }
        // Pillow reads the banded picture of the file's bands as the
        // picture drawn in one pass.
        if (i == 0) {
            Picture p, q;
            ASSERT_TRUE(decode_picture("png", first, p));
            ASSERT_TRUE(decode_picture("png", files[1], q));
            EXPECT_EQ(q.width, 1000);
            EXPECT_EQ(q.height, 1000);
            EXPECT_TRUE(p.rgb == q.rgb);
        }
    }
}

}  // namespace
