// The run-length deflater, read back by zlib's own inflater (which checks
// the codes, the distances and the Adler-32 sum) in both its framings, and
// the two PNG writers built on it, read back by Pillow: every pixel (and
// every alpha value) as it was given.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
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
#include "output/run_png.h"

namespace {

// The zlib stream of `data` fed to the deflater in pieces of `piece` bytes.
std::vector<unsigned char> deflated(const std::vector<unsigned char>& data, std::size_t piece) {
    std::vector<unsigned char> out;
    RunDeflater d(out);
    for (std::size_t i = 0; i < data.size(); i += piece) d.add(data.data() + i, std::min(piece, data.size() - i));
    d.finish();
    return out;
}

// The zlib stream of `data` made of bands of `band` bytes, each compressed
// on its own (by one deflater, restarted) with blocks of at most
// `block_tokens`, behind zlib's header and with the bands' sums combined.
// Each band's sum and length are checked against zlib's.
std::vector<unsigned char> deflated_in_bands(const std::vector<unsigned char>& data, std::size_t band,
                                             std::size_t block_tokens) {
    std::vector<unsigned char> stream = {0x78, 0x01}, bytes;
    RunDeflater d(bytes, RunDeflater::Framing::band, block_tokens);
    uLong adler = adler32(0L, nullptr, 0);
    std::size_t i = 0;
    do {
        const std::size_t n = std::min(band, data.size() - i);
        d.restart();
        bytes.clear();
        d.add(data.data() + i, n);
        d.finish_band(i + n == data.size());
        EXPECT_EQ(d.length(), n);
        EXPECT_EQ(d.adler(), adler32(1L, data.data() + i, static_cast<uInt>(n))) << "band at " << i;
        adler = adler32_combine(adler, d.adler(), static_cast<z_off_t>(n));
        stream.insert(stream.end(), bytes.begin(), bytes.end());
        i += n;
    } while (i < data.size());
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<unsigned char>(adler >> shift));
    return stream;
}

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

unsigned noise(int x, int y, int c) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Zeros with byte k appearing about 2^-k as often: counts so uneven that
// the plain Huffman code would be too deep.
unsigned char uneven(int x, int y, int c) {
    unsigned r = noise(x, y, c);
    if (r % 7) return 0;
    int k = 0;
    while (k < 30 && (r >> k & 1)) k++;
    return static_cast<unsigned char>(k * 8 + 1);
}

struct Input {
    const char* name;
    std::vector<unsigned char> data;
};

std::vector<Input> inputs() {
    std::mt19937 random(33);
    std::vector<unsigned char> every(300000);
    for (unsigned char& b : every) b = static_cast<unsigned char>(random());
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
    std::vector<unsigned char> uneven_counts;
    for (int k = 0; k < 300000; k++) uneven_counts.push_back(uneven(k % 800, k / 800, 0));
    // A picture's rows: long runs broken by a few bytes, some equal to the
    // run's byte after one or two others.
    std::vector<unsigned char> rows;
    for (int y = 0; y < 300; y++) {
        rows.push_back(0);
        for (int x = 0; x < 700; x++) rows.push_back(x % (y + 3) == 0 ? static_cast<unsigned char>(y) : 0x77);
    }
    return {
        {"nothing", {}},
        {"one byte", {42}},
        {"runs around the shortest copy", runs({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {0, 2}, {0, 1}})},
        {"runs around the longest copy", runs({{7, 258}, {8, 259}, {9, 260}, {10, 261}, {11, 262}, {12, 517}})},
        {"runs around the step of the scan", runs({{1, 4095}, {2, 4096}, {3, 4097}, {4, 8193}, {5, 12290}})},
        // Runs the scan's step leaves one or two bytes of, past whole copies.
        {"runs a step leaves one or two of", runs({{6, 4097 + 226}, {7, 4098 + 226}, {8, 8194 + 452}})},
        {"one long run", runs({{0, 1000000}})},
        {"every byte value", every},
        {"skewed literals", skewed},
        {"uneven counts", uneven_counts},
        {"picture rows", rows},
    };
}

}  // namespace

TEST(RunDeflate, ZlibInflatesEveryKindOfInputExactly) {
    for (const Input& c : inputs()) {
        std::vector<std::pair<std::string, std::vector<unsigned char>>> streams;
        for (std::size_t piece : {std::size_t{1}, std::size_t{701}, std::size_t{1} << 20})
            if (piece > 1 || c.data.size() <= 20000)
                streams.push_back({"pieces of " + std::to_string(piece), deflated(c.data, piece)});
        // Bands of a few bytes, of a few rows and of the whole, with blocks as
        // long as a band (as the colour PNG has them) or shorter.
        if (c.data.size() <= 2000) streams.push_back({"bands of 1", deflated_in_bands(c.data, 1, 2)});
        if (c.data.size() <= 20000) streams.push_back({"bands of 7", deflated_in_bands(c.data, 7, 8)});
        streams.push_back({"bands of 70001", deflated_in_bands(c.data, 70001, 70002)});
        streams.push_back({"bands of 70001, blocks of 5000", deflated_in_bands(c.data, 70001, 5000)});
        streams.push_back({"one band", deflated_in_bands(c.data, std::size_t{1} << 20, std::size_t{1} << 19)});
        for (const auto& [how, stream] : streams) {
            int status = 0;
            std::vector<unsigned char> back = inflated(stream, c.data.size(), status);
            EXPECT_EQ(status, Z_OK) << c.name << ", " << how;
            EXPECT_TRUE(back == c.data) << c.name << ", " << how;
        }
    }
    // Long runs cost a few bits per 258 bytes.
    EXPECT_LT(deflated(runs({{0, 1000000}}), 4096).size(), 1500u);
}

TEST(RunDeflate, ARunGoesOutAsTheSameCopiesHoweverItIsCut) {
    // However a run is cut, it goes out as the same copies (a literal and
    // few tokens: all in one block).  Pieces of 4130 bytes end the first
    // step of the scan on whole copies of 258, one or two bytes before the
    // runs of 4130 and 4131 end.
    for (std::size_t length : {4096u, 4130u, 4131u, 4097u + 226u, 4098u + 226u, 8194u + 452u, 12290u}) {
        const std::vector<unsigned char> data = runs({{3, 1}, {9, length}, {3, 1}});
        const std::vector<unsigned char> whole = deflated(data, data.size());
        for (std::size_t piece : {1u, 701u, 4130u}) EXPECT_TRUE(deflated(data, piece) == whole) << length << ", " << piece;
    }
}

namespace {

// A picture for the PNG writers: the palette PNG (colour or one-bit) of
// the canvas, or the colour PNG of rows, RGB or RGBA.
enum class Writer { palette, mono, rgb, rgba };
struct PictureCase {
    const char* name;
    Writer writer;
    int width, height;
    // The byte of channel c of pixel (x, y); a palette index for the
    // palette writers.
    unsigned char (*byte)(int x, int y, int c);
};

const PictureCase PICTURES[] = {
    // An odd width, rows of noise (many blocks and IDAT chunks) and rows of
    // runs.
    {"palette noise and runs", Writer::palette, 1001, 420, [](int x, int y, int) {
         return static_cast<unsigned char>(y < 210 ? noise(x, y, 0) % 16 : (x / (y - 210 + 1)) % 16);
     }},
    {"one-bit noise and runs", Writer::mono, 1001, 60, [](int x, int y, int) {
         return static_cast<unsigned char>(y < 30 ? noise(x, y, 0) % 2 * 15 : (x / (y + 1)) % 2 * 15);
     }},
    // One pixel: no run at all.
    {"one pixel", Writer::rgb, 1, 1, [](int, int, int c) { return static_cast<unsigned char>(40 + c); }},
    // Rows of one colour far longer than a copy, with runs that leave
    // one or two bytes over, and a row one pixel wide.
    {"long runs", Writer::rgb, 3001, 3, [](int x, int y, int) { return static_cast<unsigned char>(x < 86 * (y + 1) ? 255 : 7); }},
    {"one column", Writer::rgba, 1, 40, [](int, int y, int c) { return static_cast<unsigned char>(c == 3 ? 255 : y * 5); }},
    // Noise: every byte a literal, every code in use.
    {"noise", Writer::rgba, 97, 61, [](int x, int y, int c) { return static_cast<unsigned char>(noise(x, y, c)); }},
    {"uneven counts", Writer::rgb, 800, 400, uneven},
    // Many bands of rows, with transparency and a chart-like mix of paper
    // and strokes.
    {"bands", Writer::rgba, 1000, 700, [](int x, int y, int c) {
         bool ink = (x + y) % 97 < 3 || (x * x + y * y) % 1013 < 9;
         if (c == 3) return static_cast<unsigned char>(ink ? 128 + x % 128 : 255);
         return static_cast<unsigned char>(ink ? 30 * c + y % 50 : 250);
     }},
};

}  // namespace

TEST(RunDeflate, PillowReadsEveryPixelOfBothPngWritersBack) {
    for (const PictureCase& k : PICTURES) {
        // A name of this process's own: other runs of the tests may share the folder.
        const std::string path = ::testing::TempDir() + "run_deflate_" + std::to_string(getpid()) + ".png";
        const bool palette = k.writer == Writer::palette || k.writer == Writer::mono;
        const int channels = k.writer == Writer::rgba ? 4 : 3;
        FileWrite file;
        ASSERT_TRUE(open_file_write(file, path.c_str(), true));
        if (palette) {
            ASSERT_TRUE(allocate_canvas(k.width, k.height, k.height));
            for (int y = 0; y < k.height; y++)
                for (int x = 0; x < k.width; x++) set_canvas_pixel(canvas, x, y, k.byte(x, y, 0));
            EXPECT_EQ(write_png(file.stream, canvas, k.writer == Writer::palette), 1) << k.name;
            reset_canvas();
        } else {
            EXPECT_TRUE(write_run_png(file.stream, k.width, k.height, channels, 4, [&](int y, unsigned char* out) {
                for (int x = 0; x < k.width; x++)
                    for (int c = 0; c < channels; c++) *out++ = k.byte(x, y, c);
            })) << k.name;
        }
        ASSERT_TRUE(finish_file_write(file)) << k.name;
        Picture colour, alpha;
        ASSERT_TRUE(decode_picture("png", path, colour)) << k.name;
        if (!palette) {
            ASSERT_TRUE(decode_picture("png-alpha", path, alpha)) << k.name;
        }
        std::remove(path.c_str());
        ASSERT_EQ(colour.width, k.width) << k.name;
        ASSERT_EQ(colour.height, k.height) << k.name;
        long wrong = 0;
        for (int y = 0; y < k.height; y++)
            for (int x = 0; x < k.width; x++) {
                if (k.writer == Writer::palette) {
                    wrong += colour.colour(x, y) != k.byte(x, y, 0);
                    continue;
                }
                if (k.writer == Writer::mono) {
                    // Any colour but black is white.
                    const int want = k.byte(x, y, 0) ? 255 : 0;
                    for (int c = 0; c < 3; c++) wrong += colour.at(x, y)[c] != want;
                    continue;
                }
                auto got = colour.at(x, y);
                for (int c = 0; c < 3; c++) wrong += got[c] != k.byte(x, y, c);
                const int a = channels == 4 ? k.byte(x, y, 3) : 255;
                wrong += alpha.at(x, y)[0] != a;
            }
        EXPECT_EQ(wrong, 0) << k.name;
    }
}

TEST(RunDeflate, TheColourPngWriterRefusesWhatItCannotWrite) {
    const std::string path = ::testing::TempDir() + "run_png_bad.png";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    auto fill = [](int, unsigned char*) {};
    EXPECT_FALSE(write_run_png(f, 0, 10, 3, 4, fill));
    EXPECT_FALSE(write_run_png(f, 10, 10, 2, 4, fill));
    std::fclose(f);
    // A full disk: every write fails.
    FILE* full = std::fopen("/dev/full", "wb");
    if (full) {
        std::setvbuf(full, nullptr, _IONBF, 0);
        EXPECT_FALSE(write_run_png(full, 200, 200, 3, 4, [](int, unsigned char* out) { std::fill(out, out + 600, 9); }));
        std::fclose(full);
    }
    std::remove(path.c_str());
}

// Sizes worked out by hand from the format.  Every stream is zlib's two
// header bytes, one block and the four bytes of the sum; the block's header
// is 3 + 5 + 5 + 4 bits and 18 code lengths of 3 bits (code-length symbol 1
// is the 18th in their order), 71 bits, then the run-length coded lengths
// of the codes, the tokens and the end of the block:
// - nothing: literal 0 is added to the end's code to make it complete, both
//   1 bit; lengths 1, 18 (7 extra bits), 18, 1, 1, 1 in two 1-bit codes,
//   20 bits; the end, 1 bit: 92 bits, 12 bytes.
// - one byte: the byte and the end 1 bit each; lengths 18, 1, 18, 18, 1, 1,
//   1, 28 bits; the byte and the end, 2 bits: 101 bits, 13 bytes.
// - a zero and k >= 2 copies of 258: copy code 285 of 1 bit, the zero and
//   the end 2 bits; lengths 2, 18, 18, 2, 18, 1, 1, 1 with codes 18 of 1
//   bit and 1 and 2 of 2 bits, 34 bits; the zero, 2 bits a copy (its code
//   and the distance), the end: 109 + 2k bits.
// - m times zero and 255 in turn (m >= 2): 255 of 1 bit, zero and the end 2
//   bits; lengths 2, 18, 18, 1, 2, 1, 1 with codes 1 of 1 bit and 2 and 18
//   of 2 bits, 25 bits; 3 bits a pair, the end: 98 + 3m bits.
TEST(RunDeflate, TheSizesOfSimpleStreamsAreThoseWorkedOutByHand) {
    auto alternating = [](std::size_t m) {
        std::vector<unsigned char> v;
        for (std::size_t k = 0; k < m; k++) v.insert(v.end(), {0, 255});
        return v;
    };
    auto bytes_of = [](std::size_t bits) { return 6 + (bits + 7) / 8; };
    const struct {
        const char* name;
        std::vector<unsigned char> data;
        std::size_t size;
    } cases[] = {
        {"nothing", {}, 18},
        {"one byte", {42}, 19},
        {"a zero and 2 copies", runs({{0, 1 + 2 * 258}}), bytes_of(109 + 2 * 2)},
        {"a zero and 100 copies", runs({{0, 1 + 100 * 258}}), bytes_of(109 + 2 * 100)},
        {"a zero and 3875 copies", runs({{0, 1 + 3875 * 258}}), bytes_of(109 + 2 * 3875)},
        {"2 pairs", alternating(2), bytes_of(98 + 3 * 2)},
        {"1000 pairs", alternating(1000), bytes_of(98 + 3 * 1000)},
        {"8000 pairs", alternating(8000), bytes_of(98 + 3 * 8000)},
    };
    for (const auto& c : cases)
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4130}, std::size_t{1} << 20}) {
            const std::vector<unsigned char> stream = deflated(c.data, piece);
            EXPECT_EQ(stream.size(), c.size) << c.name << ", pieces of " << piece;
            int status = 0;
            EXPECT_TRUE(inflated(stream, c.data.size(), status) == c.data) << c.name << ", pieces of " << piece;
            EXPECT_EQ(status, Z_OK) << c.name << ", pieces of " << piece;
        }
}
