#include "output/run_png.h"

#include "output/run_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Filtered bytes coded as one block: small enough that a picture of 1000
// pixels has two dozen bands to share out among the threads.
constexpr std::size_t BAND_BYTES = 128 * 1024;

void put_u32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

bool write_chunk(FILE* file, const char* type, const unsigned char* data, std::size_t length) {
    unsigned char head[8];
    put_u32(head, static_cast<std::uint32_t>(length));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (length) crc = crc32(crc, data, static_cast<uInt>(length));
    unsigned char tail[4];
    put_u32(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head, 1, 8, file) == 8 && (!length || std::fwrite(data, 1, length, file) == length) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

// The row with PNG's Sub filter: its type byte, then each byte less the
// same byte of the pixel before.
void sub_filter(const unsigned char* __restrict raw, unsigned char* __restrict out, std::size_t n, int channels) {
    out[0] = 1;
    for (int i = 0; i < channels; i++) out[1 + i] = raw[i];
    std::size_t i = static_cast<std::size_t>(channels);
    // Eight bytes at a time, each byte subtracted on its own (no borrow
    // crosses from one byte into the next).
    constexpr std::uint64_t HIGH = 0x8080808080808080ULL;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, raw + i, 8);
        std::memcpy(&b, raw + i - channels, 8);
        const std::uint64_t d = ((a | HIGH) - (b & ~HIGH)) ^ ((a ^ ~b) & HIGH);
        std::memcpy(out + 1 + i, &d, 8);
    }
    for (; i < n; i++) out[1 + i] = static_cast<unsigned char>(raw[i] - raw[i - channels]);
}

// One band of rows, compressed on its own (see RunDeflater::finish_band),
// so that the bands' bytes simply follow one another.
struct Band {
    std::vector<unsigned char> bytes;
    std::uint32_t adler = 1;  // of the band's own uncompressed bytes
    std::size_t length = 0;   // how many those are
};

// The scratch memory of one thread.
struct Scratch {
    std::vector<unsigned char> filtered, raw, compressed;
    RunDeflater deflater;
    explicit Scratch(std::size_t band_bytes)
        : deflater(compressed, RunDeflater::Framing::band, band_bytes + 1) {}
};

void encode_band(int width, int channels, int y0, int rows, bool last, bool filtered,
                 const std::function<void(int y, unsigned char* out)>& row, Scratch& scratch, Band& band) {
    const std::size_t row_bytes = static_cast<std::size_t>(width) * channels + 1;
    const std::size_t n = rows * row_bytes;
    // A byte more for what the last row's maker may scribble past its end.
    scratch.filtered.resize(n + 1);
    scratch.raw.resize(row_bytes);
    for (int r = 0; r < rows; r++) {
        unsigned char* out = scratch.filtered.data() + r * row_bytes;
        if (filtered) {
            // The byte past this row is the next row's type, set after it.
            row(y0 + r, out + 1);
            out[0] = 1;
        } else {
            row(y0 + r, scratch.raw.data());
            sub_filter(scratch.raw.data(), out, row_bytes - 1, channels);
        }
    }
    scratch.deflater.restart();
    scratch.compressed.clear();
    scratch.deflater.add(scratch.filtered.data(), n);
    scratch.deflater.finish_band(last);
    band.bytes = scratch.compressed;
    band.adler = scratch.deflater.adler();
    band.length = n;
}

}  // namespace

bool write_run_png(FILE* file, int width, int height, int channels, int most_threads,
                   const std::function<void(int y, unsigned char* out)>& row,
                   const std::function<bool(int y0, int rows)>& prepare, bool filtered) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
    static const unsigned char SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    unsigned char header[13];
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;
    header[9] = channels == 4 ? 6 : 2;
    header[10] = header[11] = header[12] = 0;
    if (std::fwrite(SIGNATURE, 1, 8, file) != 8 || !write_chunk(file, "IHDR", header, 13)) return false;

    const std::size_t row_bytes = static_cast<std::size_t>(width) * channels + 1;
    const int band_rows = static_cast<int>(std::max<std::size_t>(1, BAND_BYTES / row_bytes));
    const int band_count = (height + band_rows - 1) / band_rows;
    std::vector<Band> bands(static_cast<std::size_t>(band_count));
    // The bands are compressed on a few threads (the file is the same
    // whatever their number); without threads, on this one.
    const int threads = std::min({band_count, 4, std::max(1, most_threads),
                                  static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))});
    // Rows made by `prepare` are made for a few bands at a time, about three
    // pieces of work to a thread: each call has a cost of its own beyond
    // its rows', and the pieces must stay small enough to share out evenly.
    const int group = prepare ? std::max(1, (band_count + 3 * threads - 1) / (3 * threads)) : 1;
    const int group_count = (band_count + group - 1) / group;
    std::atomic<int> next{0};
    std::atomic<bool> short_of_memory{false}, unprepared{false};
    auto work = [&] {
        try {
            Scratch scratch(static_cast<std::size_t>(band_rows) * row_bytes);
            for (int g; (g = next.fetch_add(1)) < group_count;) {
                const int first = g * group, last = std::min(band_count, first + group);
                const int y0 = first * band_rows;
                if (prepare && !prepare(y0, std::min(height, last * band_rows) - y0)) {
                    unprepared = true;
                    next = group_count;
                    break;
                }
                for (int b = first; b < last; b++) {
                    const int band_y = b * band_rows;
                    encode_band(width, channels, band_y, std::min(band_rows, height - band_y), b == band_count - 1,
                                filtered, row, scratch, bands[static_cast<std::size_t>(b)]);
                }
            }
        } catch (const std::bad_alloc&) {
            short_of_memory = true;
            next = group_count;
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; t++) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    if (short_of_memory || unprepared) return false;

    static const unsigned char ZLIB_HEADER[2] = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    uLong adler = adler32(0L, nullptr, 0);
    bool ok = write_chunk(file, "IDAT", ZLIB_HEADER, 2);
    for (Band& b : bands) {
        adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.length));
        ok = ok && write_chunk(file, "IDAT", b.bytes.data(), b.bytes.size());
        std::vector<unsigned char>().swap(b.bytes);
    }
    unsigned char sum[4];
    put_u32(sum, static_cast<std::uint32_t>(adler));
    return ok && write_chunk(file, "IDAT", sum, 4) && write_chunk(file, "IEND", nullptr, 0);
}
