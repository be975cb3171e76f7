#include "output/run_png.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <queue>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr int LITERALS = 286;  // literal bytes, the end of a block and the length codes
constexpr int END_OF_BLOCK = 256;
constexpr int LONGEST = 258;
constexpr std::size_t BAND_BYTES = 256 * 1024;  // filtered bytes coded as one block

const int LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The order in which the lengths of the code-length code are stored.
const int LENGTH_ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The length code of each match length 3..258 and its extra bits.
struct LengthCodes {
    std::uint16_t symbol[LONGEST + 1];
    std::uint8_t extra_bits[LONGEST + 1];
    std::uint16_t extra[LONGEST + 1];
    LengthCodes() {
        for (int code = 0; code < 29; code++) {
            const int last = code == 28 ? LONGEST : LENGTH_BASE[code + 1] - 1;
            for (int len = LENGTH_BASE[code]; len <= last && len <= LONGEST; len++) {
                symbol[len] = static_cast<std::uint16_t>(257 + code);
                extra_bits[len] = static_cast<std::uint8_t>(LENGTH_EXTRA[code]);
                extra[len] = static_cast<std::uint16_t>(len - LENGTH_BASE[code]);
            }
        }
        // 258 has a code of its own, without extra bits.
        symbol[LONGEST] = 285;
        extra_bits[LONGEST] = 0;
        extra[LONGEST] = 0;
    }
};
const LengthCodes length_codes;

// Code lengths of a Huffman code for `counts`, none longer than `limit`:
// the counts are halved until the tree is shallow enough.  At least two
// symbols get a code, so that every decoder accepts it as complete.
void huffman_lengths(const std::uint32_t* counts, int n, int limit, std::uint8_t* lengths) {
    std::vector<std::uint32_t> weight(counts, counts + n);
    int used = 0;
    for (std::uint32_t w : weight) used += w != 0;
    for (int i = 0; used < 2 && i < n; i++)
        if (weight[i] == 0) {
            weight[i] = 1;
            used++;
        }
    std::vector<int> parent(2 * n);
    for (;;) {
        using Node = std::pair<std::uint64_t, int>;
        std::priority_queue<Node, std::vector<Node>, std::greater<Node>> heap;
        for (int i = 0; i < n; i++)
            if (weight[i]) heap.push({weight[i], i});
        int next = n;
        while (heap.size() > 1) {
            Node a = heap.top();
            heap.pop();
            Node b = heap.top();
            heap.pop();
            parent[a.second] = parent[b.second] = next;
            heap.push({a.first + b.first, next++});
        }
        const int root = next - 1;
        int deepest = 0;
        for (int i = 0; i < n; i++) {
            int depth = 0;
            if (weight[i])
                for (int k = i; k != root; k = parent[k]) depth++;
            lengths[i] = static_cast<std::uint8_t>(depth);
            deepest = std::max(deepest, depth);
        }
        if (deepest <= limit) return;
        for (std::uint32_t& w : weight)
            if (w) w = (w + 1) / 2;
    }
}

// The canonical codes of the lengths, bit-reversed for the stream, which
// sends the first bit of a code first.
void canonical_codes(const std::uint8_t* lengths, int n, std::uint16_t* codes) {
    int count[16] = {};
    for (int i = 0; i < n; i++) count[lengths[i]]++;
    count[0] = 0;
    int next[16] = {};
    for (int bits = 1, code = 0; bits < 16; bits++) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    for (int i = 0; i < n; i++) {
        const int len = lengths[i];
        if (!len) continue;
        unsigned code = static_cast<unsigned>(next[len]++), reversed = 0;
        for (int b = 0; b < len; b++) reversed |= ((code >> b) & 1u) << (len - 1 - b);
        codes[i] = static_cast<std::uint16_t>(reversed);
    }
}

// Bits of the stream, first bit lowest, into `bytes` (which the caller
// makes large enough: `room` checks it).
struct BitWriter {
    std::vector<unsigned char> bytes;
    std::size_t used = 0;
    std::uint64_t bits = 0;
    int count = 0;
    void room(std::size_t more) {
        if (bytes.size() < used + more + 8) bytes.resize(used + more + 8);
    }
    // At most 32 bits at once.
    void put(std::uint32_t value, int n) {
        bits |= static_cast<std::uint64_t>(value) << count;
        count += n;
        if (count >= 32) {
            const std::uint32_t low = static_cast<std::uint32_t>(bits);
            for (int k = 0; k < 4; k++) bytes[used + k] = static_cast<unsigned char>(low >> (8 * k));
            used += 4;
            bits >>= 32;
            count -= 32;
        }
    }
    // Pads to a whole byte and moves the pending bits into `bytes`.
    void align() {
        room(8);
        if (count % 8) put(0, 8 - count % 8);
        for (; count > 0; count -= 8, bits >>= 8) bytes[used++] = static_cast<unsigned char>(bits);
    }
    // The whole bytes so far, leaving the pending bits.
    std::size_t whole_bytes() const { return used; }
    void drop_whole_bytes() { used = 0; }
};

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

// The Adler-32 sum of the uncompressed stream, kept as the bytes are
// tokenized: a run of one byte value is summed at once.
struct Adler {
    static constexpr std::uint64_t MOD = 65521;
    std::uint64_t a = 1, s = 0;
    int pending = 0;  // bytes added since the last reduction
    void byte(unsigned b) {
        a += b;
        s += a;
        if (++pending == 4096) reduce();
    }
    void run(unsigned b, std::uint64_t n) {
        s += n * a + b * (n * (n + 1) / 2);
        a += b * n;
        reduce();
    }
    void reduce() {
        a %= MOD;
        s %= MOD;
        pending = 0;
    }
    std::uint32_t value() {
        reduce();
        return static_cast<std::uint32_t>(s << 16 | a);
    }
};

// The band's bytes as literals and runs: a token below 256 is a literal,
// 256 + n a match of n bytes at distance one.  `tokens` has room for one
// token a byte; returns how many there are, with the count of each
// literal and length symbol added to `counts` and the bytes to `adler`.
std::size_t tokenize(const unsigned char* data, std::size_t n, std::uint16_t* tokens, std::uint32_t* counts,
                     Adler& adler) {
    std::uint16_t* t = tokens;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = data[i++];
        *t++ = b;
        counts[b]++;
        adler.byte(b);
        // The run of bytes equal to b that follows: whole words first, then
        // the equal bytes of the first word that differs, found from the
        // lowest set bit of the difference.
        const std::uint64_t eight = 0x0101010101010101ULL * b;
        std::size_t j = i;
        std::uint64_t word = 0;
        while (j + 8 <= n) {
            std::memcpy(&word, data + j, 8);
            if (word != eight) break;
            j += 8;
        }
        if (j + 8 <= n)
            j += static_cast<std::size_t>(__builtin_ctzll(word ^ eight)) / 8;
        else
            while (j < n && data[j] == b) j++;
        std::size_t run = j - i;
        if (run < 3) continue;  // the next bytes are taken as literals
        adler.run(b, run);
        while (run >= 3) {
            std::size_t m = std::min<std::size_t>(run, LONGEST);
            // Never leave one or two bytes that no match can take.
            if (run > LONGEST && run - LONGEST < 3) m = run - 3;
            *t++ = static_cast<std::uint16_t>(256 + m);
            counts[length_codes.symbol[m]]++;
            run -= m;
        }
        for (; run; run--) {
            *t++ = b;
            counts[b]++;
        }
        i = j;
    }
    return static_cast<std::size_t>(t - tokens);
}

// The code lengths of the literal and length code and of the one distance
// code, run-length coded with the code-length alphabet: symbols 0..15, 16
// (repeat the last 3..6 times), 17 (3..10 zeros), 18 (11..138 zeros).
struct LengthRun {
    std::uint8_t symbol;
    std::uint8_t extra;
};
std::vector<LengthRun> run_length_lengths(const std::uint8_t* lengths, int n) {
    std::vector<LengthRun> out;
    for (int i = 0; i < n;) {
        const std::uint8_t len = lengths[i];
        int run = 1;
        while (i + run < n && lengths[i + run] == len) run++;
        int left = run;
        if (len == 0) {
            while (left >= 11) {
                int m = std::min(left, 138);
                out.push_back({18, static_cast<std::uint8_t>(m - 11)});
                left -= m;
            }
            if (left >= 3) {
                out.push_back({17, static_cast<std::uint8_t>(left - 3)});
                left = 0;
            }
        } else {
            out.push_back({len, 0});
            left--;
            while (left >= 3) {
                int m = std::min(left, 6);
                out.push_back({16, static_cast<std::uint8_t>(m - 3)});
                left -= m;
            }
        }
        for (; left; left--) out.push_back({len, 0});
        i += run;
    }
    return out;
}

// One dynamic block of the band's tokens.
void write_block(BitWriter& w, const std::uint16_t* tokens, std::size_t count, std::uint32_t* counts, bool last) {
    // A token takes at most 21 bits, the header at most about 300 bytes.
    w.room(count * 3 + 1024);
    counts[END_OF_BLOCK] = 1;
    std::uint8_t lengths[LITERALS + 1] = {};
    huffman_lengths(counts, LITERALS, 15, lengths);
    std::uint16_t codes[LITERALS] = {};
    canonical_codes(lengths, LITERALS, codes);
    int hlit = LITERALS;
    while (hlit > 257 && lengths[hlit - 1] == 0) hlit--;
    // The single distance code (distance one) is one bit long: zero.
    lengths[hlit] = 1;
    const std::vector<LengthRun> runs = run_length_lengths(lengths, hlit + 1);
    std::uint32_t length_counts[19] = {};
    for (const LengthRun& r : runs) length_counts[r.symbol]++;
    std::uint8_t length_lengths[19] = {};
    huffman_lengths(length_counts, 19, 7, length_lengths);
    std::uint16_t length_code[19] = {};
    canonical_codes(length_lengths, 19, length_code);
    int hclen = 19;
    while (hclen > 4 && length_lengths[LENGTH_ORDER[hclen - 1]] == 0) hclen--;

    w.put(last ? 1 : 0, 1);
    w.put(2, 2);
    w.put(static_cast<std::uint32_t>(hlit - 257), 5);
    w.put(0, 5);  // one distance code
    w.put(static_cast<std::uint32_t>(hclen - 4), 4);
    for (int i = 0; i < hclen; i++) w.put(length_lengths[LENGTH_ORDER[i]], 3);
    static const int EXTRA_BITS[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
    for (const LengthRun& r : runs) {
        w.put(length_code[r.symbol], length_lengths[r.symbol]);
        if (EXTRA_BITS[r.symbol]) w.put(r.extra, EXTRA_BITS[r.symbol]);
    }
    // Each match as one string of bits: its length code, extra bits and the
    // distance code's zero bit.
    std::uint32_t match_bits[LONGEST + 1] = {};
    std::uint8_t match_count[LONGEST + 1] = {};
    for (int m = 3; m <= LONGEST; m++) {
        const int s = length_codes.symbol[m];
        if (!lengths[s]) continue;
        match_bits[m] = codes[s] | static_cast<std::uint32_t>(length_codes.extra[m]) << lengths[s];
        match_count[m] = static_cast<std::uint8_t>(lengths[s] + length_codes.extra_bits[m] + 1);
    }
    for (std::size_t k = 0; k < count; k++) {
        const std::uint16_t t = tokens[k];
        if (t < 256)
            w.put(codes[t], lengths[t]);
        else
            w.put(match_bits[t - 256], match_count[t - 256]);
    }
    w.put(codes[END_OF_BLOCK], lengths[END_OF_BLOCK]);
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

// One band of rows, compressed on its own: a block that starts on a byte,
// and then, unless it is the last, an empty stored block that brings the
// stream back to a byte, so that the bands' bytes simply follow one another.
struct Band {
    std::vector<unsigned char> bytes;
    std::uint32_t adler = 1;  // of the band's own uncompressed bytes
    std::size_t length = 0;   // how many those are
};

// The scratch memory of one thread.
struct Scratch {
    std::vector<unsigned char> filtered, raw;
    std::vector<std::uint16_t> tokens;
};

void encode_band(int width, int channels, int y0, int rows, bool last,
                 const std::function<void(int y, unsigned char* out)>& row, Scratch& scratch, Band& band) {
    const std::size_t row_bytes = static_cast<std::size_t>(width) * channels + 1;
    const std::size_t n = rows * row_bytes;
    scratch.filtered.resize(n);
    scratch.raw.resize(row_bytes);
    scratch.tokens.resize(n);
    for (int r = 0; r < rows; r++) {
        row(y0 + r, scratch.raw.data());
        sub_filter(scratch.raw.data(), scratch.filtered.data() + r * row_bytes, row_bytes - 1, channels);
    }
    std::uint32_t counts[LITERALS] = {};
    Adler adler;
    const std::size_t count = tokenize(scratch.filtered.data(), n, scratch.tokens.data(), counts, adler);
    BitWriter w;
    write_block(w, scratch.tokens.data(), count, counts, last);
    if (!last) {
        w.put(0, 3);  // a stored block, not the last, of no bytes
        w.align();
        w.room(4);
        const unsigned char empty[4] = {0, 0, 0xFF, 0xFF};
        for (unsigned char b : empty) w.bytes[w.used++] = b;
    } else {
        w.align();
    }
    w.bytes.resize(w.used);
    band.bytes = std::move(w.bytes);
    band.adler = adler.value();
    band.length = n;
}

}  // namespace

bool write_run_png(FILE* file, int width, int height, int channels,
                   const std::function<void(int y, unsigned char* out)>& row) {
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
    std::atomic<int> next{0};
    std::atomic<bool> short_of_memory{false};
    auto work = [&] {
        try {
            Scratch scratch;
            for (int b; (b = next.fetch_add(1)) < band_count;) {
                const int y0 = b * band_rows;
                encode_band(width, channels, y0, std::min(band_rows, height - y0), b == band_count - 1, row, scratch,
                            bands[static_cast<std::size_t>(b)]);
            }
        } catch (const std::bad_alloc&) {
            short_of_memory = true;
            next = band_count;
        }
    };
    const int threads = std::min({band_count, 4, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))});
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
    if (short_of_memory) return false;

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
