// The quick PNG writer of the modern pictures, read back by Pillow: every
// pixel (and every alpha value) as it was given, for pictures that test
// its runs, its codes and its bands of rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "output/run_png.h"
#include "picture_files.h"

namespace {

struct Case {
    const char* name;
    int width, height, channels;
    // The byte of channel c of pixel (x, y).
    unsigned char (*byte)(int x, int y, int c);
};

unsigned noise(int x, int y, int c) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

const Case CASES[] = {
    // One pixel: no run at all.
    {"one pixel", 1, 1, 3, [](int, int, int c) { return static_cast<unsigned char>(40 + c); }},
    // Rows of one colour far longer than a match, with runs that leave
    // one or two bytes over, and a row one pixel wide.
    {"long runs", 3001, 3, 3, [](int x, int y, int) { return static_cast<unsigned char>(x < 86 * (y + 1) ? 255 : 7); }},
    {"one column", 1, 40, 4, [](int, int y, int c) { return static_cast<unsigned char>(c == 3 ? 255 : y * 5); }},
    // Noise: every byte a literal, every code in use.
    {"noise", 97, 61, 4, [](int x, int y, int c) { return static_cast<unsigned char>(noise(x, y, c)); }},
    // Counts so uneven that the plain Huffman code would be too deep: a
    // paper of zeros with byte k appearing about 2^-k as often.
    {"uneven counts", 800, 400, 3, [](int x, int y, int c) {
         unsigned r = noise(x, y, c);
         if (r % 7) return static_cast<unsigned char>(0);
         int k = 0;
         while (k < 30 && (r >> k & 1)) k++;
         return static_cast<unsigned char>(k * 8 + 1);
     }},
    // Many bands of rows, with transparency and a chart-like mix of paper
    // and strokes.
    {"bands", 1000, 700, 4, [](int x, int y, int c) {
         bool ink = (x + y) % 97 < 3 || (x * x + y * y) % 1013 < 9;
         if (c == 3) return static_cast<unsigned char>(ink ? 128 + x % 128 : 255);
         return static_cast<unsigned char>(ink ? 30 * c + y % 50 : 250);
     }},
};

TEST(RunPng, PillowReadsEveryPixelBack) {
    for (const Case& k : CASES) {
        const std::string path = temp_path("run_png.png");
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        const bool ok = write_run_png(f, k.width, k.height, k.channels, [&](int y, unsigned char* out) {
            for (int x = 0; x < k.width; x++)
                for (int c = 0; c < k.channels; c++) *out++ = k.byte(x, y, c);
        });
        std::fclose(f);
        ASSERT_TRUE(ok) << k.name;
        Picture colour, alpha;
        ASSERT_TRUE(decode_picture("png", path, colour)) << k.name;
        ASSERT_TRUE(decode_picture("png-alpha", path, alpha)) << k.name;
        std::remove(path.c_str());
        ASSERT_EQ(colour.width, k.width) << k.name;
        ASSERT_EQ(colour.height, k.height) << k.name;
        long wrong = 0;
        for (int y = 0; y < k.height; y++)
            for (int x = 0; x < k.width; x++) {
                auto got = colour.at(x, y);
                for (int c = 0; c < 3; c++) wrong += got[c] != k.byte(x, y, c);
                const int a = k.channels == 4 ? k.byte(x, y, 3) : 255;
                wrong += alpha.at(x, y)[0] != a;
            }
        EXPECT_EQ(wrong, 0) << k.name;
    }
}

TEST(RunPng, RefusesWhatItCannotWrite) {
    const std::string path = temp_path("run_png_bad.png");
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    auto fill = [](int, unsigned char*) {};
    EXPECT_FALSE(write_run_png(f, 0, 10, 3, fill));
    EXPECT_FALSE(write_run_png(f, 10, 10, 2, fill));
    std::fclose(f);
    // A full disk: every write fails.
    FILE* full = std::fopen("/dev/full", "wb");
    if (full) {
        std::setvbuf(full, nullptr, _IONBF, 0);
        EXPECT_FALSE(write_run_png(full, 200, 200, 3, [](int, unsigned char* out) { std::fill(out, out + 600, 9); }));
        std::fclose(full);
    }
    std::remove(path.c_str());
}

}  // namespace
