#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/file_writer.h"
#include "graphics/picture_files.h"
#include "output/bitmap_files.h"
#include "output/canvas.h"
#include "output/palette.h"
#include "output/run_deflate.h"

namespace {

// The stream of `data` fed to the deflater in pieces of `piece` bytes.
std::vector<unsigned char> deflated(const std::vector<unsigned char>& data, std::size_t piece) {
    std::vector<unsigned char> out;
    RunDeflater d(out);
    for (std::size_t i = 0; i < data.size(); i += piece) d.add(data.data() + i, std::min(piece, data.size() - i));
    d.finish();
    return out;
}

// zlib's own inflater reads the stream back; it checks the codes, the
// distances and the Adler-32 sum.
std::vector<unsigned char> inflated(const std::vector<unsigned char>& stream, std::size_t size, int& status) {
    std::vector<unsigned char> back(size + 16);
    uLongf length = back.size();
    status = uncompress(back.data(), &length, stream.data(), stream.size());
    back.resize(length);
    return back;
}

std::vector<unsigned char> runs(std::initializer_list<std::pair<int, std::size_t>> parts) {
    std::vector<unsigned char> v;
    for (auto [byte, count] : parts) v.insert(v.end(), count, static_cast<unsigned char>(byte));
    return v;
}

}  // namespace

TEST(RunDeflate, ZlibInflatesEveryKindOfInputExactly) {
    std::mt19937 random(33);
    std::vector<unsigned char> noise(300000);
    for (unsigned char& b : noise) b = static_cast<unsigned char>(random());
    // Literals counted 1, 2, 3, 5, 8, ... 4181 times (with the end of the
    // block's one, Fibonacci's numbers), no byte three times in a row: the
    // Huffman tree is a chain 18 deep, deeper than the 15 bits a code may
    // have, so its lengths must be limited.
    std::vector<unsigned char> skewed;
    {
        std::vector<int> left;
        for (int a = 1, b = 2; left.size() < 18; std::swap(a, b), b += a) left.push_back(a);
        for (int last = -1;;) {
            int best = -1;
            for (int k = 0; k < 18; k++)
                if (k != last && left[static_cast<std::size_t>(k)] &&
                    (best < 0 || left[static_cast<std::size_t>(k)] > left[static_cast<std::size_t>(best)]))
                    best = k;
            if (best < 0) break;
            skewed.push_back(static_cast<unsigned char>(40 + best));
            left[static_cast<std::size_t>(best)]--;
            last = best;
        }
    }
    // A picture's rows: long runs broken by a few bytes, some equal to the
    // run's byte after one or two others.
    std::vector<unsigned char> rows;
    for (int y = 0; y < 300; y++) {
        rows.push_back(0);
        for (int x = 0; x < 700; x++) rows.push_back(x % (y + 3) == 0 ? static_cast<unsigned char>(y) : 0x77);
    }
    struct Case {
        const char* name;
        std::vector<unsigned char> data;
    };
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"one byte", {42}},
        {"runs around the shortest copy", runs({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {0, 2}, {0, 1}})},
        {"runs around the longest copy", runs({{7, 258}, {8, 259}, {9, 260}, {10, 261}, {11, 262}, {12, 517}})},
        {"runs around the step of the scan", runs({{1, 4095}, {2, 4096}, {3, 4097}, {4, 8193}, {5, 12290}})},
        {"one long run", runs({{0, 1000000}})},
        {"every byte value", noise},
        {"skewed literals", skewed},
        {"picture rows", rows},
    };
    for (const Case& c : cases) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{701}, std::size_t{1} << 20}) {
            if (piece == 1 && c.data.size() > 20000) continue;
            int status = 0;
            std::vector<unsigned char> back = inflated(deflated(c.data, piece), c.data.size(), status);
            EXPECT_EQ(status, Z_OK) << c.name << ", pieces of " << piece;
            EXPECT_TRUE(back == c.data) << c.name << ", pieces of " << piece;
        }
    }
    // Long runs cost a few bits per 258 bytes.
    EXPECT_LT(deflated(runs({{0, 1000000}}), 4096).size(), 1500u);
}

TEST(RunDeflate, APngOfEveryColourInNoiseAndRunsDecodesToItsCanvas) {
    // An odd width, rows of noise (many blocks and IDAT chunks) and rows of
    // runs; Pillow reads it back.
    const int w = 1001, h = 420;
    ASSERT_TRUE(allocate_canvas(w, h, h));
    std::mt19937 random(7);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            set_canvas_pixel(canvas, x, y, y < h / 2 ? static_cast<int>(random() % 16) : (x / (y - h / 2 + 1)) % 16);
    const std::string path = ::testing::TempDir() + "run_deflate.png";
    FileWrite file;
    ASSERT_TRUE(open_file_write(file, path.c_str(), true));
    EXPECT_EQ(write_png(file.stream, canvas, 1), 1);
    ASSERT_TRUE(finish_file_write(file));
    Picture p;
    ASSERT_TRUE(decode_picture("png", path, p));
    ASSERT_EQ(p.width, w);
    ASSERT_EQ(p.height, h);
    int wrong = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) wrong += p.colour(x, y) != canvas_pixel(canvas, x, y);
    EXPECT_EQ(wrong, 0);
    std::remove(path.c_str());
    reset_canvas();
}
