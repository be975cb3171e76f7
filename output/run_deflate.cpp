#include "output/run_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A run is sent once it reaches run_step repeats, and one step of add()
// scans at most run_step bytes, so a step leaves fewer than 2 * run_step
// repeats: at most 2 * run_step / 258 + 3 tokens, well within the slack
// of the token buffer past the block's tokens.
constexpr unsigned run_step = 4096;
constexpr std::size_t token_slack = 64;
static_assert(2 * run_step / 258 + 3 < token_slack);
constexpr std::size_t most_block_tokens = std::size_t{1} << 19;
constexpr int literal_codes = 286;
constexpr int end_of_block = 256;
constexpr std::uint64_t adler_base = 65521;
constexpr int length_symbol_count = 19;
// Every copy is from one back: one distance code, and a second that keeps
// the distance code complete, which every inflater accepts.
constexpr int distance_codes = 2;

// The code of each copy length 3..258 (257..285) with its extra bits.
struct LengthCode {
    std::uint16_t code;
    std::uint8_t extra_bits;
    std::uint8_t extra;
};

constexpr std::array<LengthCode, 259> make_length_codes() {
    constexpr int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int bits[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<LengthCode, 259> t{};
    for (int code = 0; code < 29; code++) {
        // 258 has a code of its own; 257 is the longest of the code before.
        int last = code == 28 ? 258 : (code == 27 ? 257 : base[code + 1] - 1);
        for (int len = base[code]; len <= last; len++)
            t[static_cast<std::size_t>(len)] = {static_cast<std::uint16_t>(257 + code),
                                                static_cast<std::uint8_t>(bits[code]),
                                                static_cast<std::uint8_t>(len - base[code])};
    }
    return t;
}

constexpr std::array<LengthCode, 259> length_codes = make_length_codes();

inline void store_little_endian(unsigned char* p, std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &v, 8);
    } else {
        for (int i = 0; i < 8; i++) p[i] = static_cast<unsigned char>(v >> (8 * i));
    }
}

// Code lengths of at most `limit` bits for the counts: the counts are
// halved until Huffman's tree is shallow enough.  Every symbol with a count
// gets a code, and at least two symbols do, so that the code is complete as
// the inflater demands.
//
// The tree joins the two lightest nodes each time, a lighter leaf or inner
// node before a heavier, a leaf before an inner node of the same weight,
// the lower symbol before the higher and the older inner node before the
// newer.  Inner nodes are made in order of weight, so they wait in a plain
// queue beside the leaves sorted by count: no heap is needed.
std::vector<int> code_lengths(std::vector<std::uint32_t> counts, int limit) {
    constexpr int most = literal_codes;
    const int n = static_cast<int>(counts.size());
    int used = 0;
    for (std::uint32_t c : counts) used += c != 0;
    for (int s = 0; used < 2 && s < n; s++)
        if (counts[static_cast<std::size_t>(s)] == 0) {
            counts[static_cast<std::size_t>(s)] = 1;
            used++;
        }
    std::vector<int> lengths(static_cast<std::size_t>(n));
    // Nodes 0..n-1 the symbols, the others inner nodes.
    std::array<std::uint64_t, 2 * most> weight{};
    std::array<int, 2 * most> parent{};
    std::array<int, 2 * most> depth{};
    std::array<int, most> leaves{};
    for (;;) {
        int leaf_count = 0;
        for (int s = 0; s < n; s++)
            if (counts[static_cast<std::size_t>(s)]) {
                leaves[static_cast<std::size_t>(leaf_count++)] = s;
                weight[static_cast<std::size_t>(s)] = counts[static_cast<std::size_t>(s)];
            }
        std::stable_sort(leaves.begin(), leaves.begin() + leaf_count, [&](int a, int b) {
            return weight[static_cast<std::size_t>(a)] < weight[static_cast<std::size_t>(b)];
        });
        int leaf = 0, inner = n, next = n;
        // The lightest node not yet joined: a leaf unless an inner node is
        // strictly lighter.
        auto take = [&]() {
            if (leaf < leaf_count &&
                (inner == next || weight[static_cast<std::size_t>(leaves[static_cast<std::size_t>(leaf)])] <=
                                      weight[static_cast<std::size_t>(inner)]))
                return leaves[static_cast<std::size_t>(leaf++)];
            return inner++;
        };
        for (int joins = leaf_count - 1; joins > 0; joins--) {
            const int a = take();
            const int b = take();
            parent[static_cast<std::size_t>(a)] = next;
            parent[static_cast<std::size_t>(b)] = next;
            weight[static_cast<std::size_t>(next)] = weight[static_cast<std::size_t>(a)] + weight[static_cast<std::size_t>(b)];
            next++;
        }
        // Inner nodes are made after their children, so walking them from
        // the root down gives each its depth.
        depth[static_cast<std::size_t>(next - 1)] = 0;
        for (int v = next - 2; v >= n; v--)
            depth[static_cast<std::size_t>(v)] = depth[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])] + 1;
        int longest = 0;
        for (int s = 0; s < n; s++) {
            int len = 0;
            if (counts[static_cast<std::size_t>(s)])
                len = leaf_count > 1 ? depth[static_cast<std::size_t>(parent[static_cast<std::size_t>(s)])] + 1 : 0;
            lengths[static_cast<std::size_t>(s)] = len;
            longest = std::max(longest, len);
        }
        if (longest <= limit) return lengths;
        for (std::uint32_t& c : counts)
            if (c) c = (c + 1) / 2;
    }
}

// The `len` low bits of `code` in the opposite order.
constexpr unsigned reversed_bits(unsigned code, int len) {
    unsigned r = code & 0xFFFFu;
    r = (r >> 1 & 0x5555u) | (r & 0x5555u) << 1;
    r = (r >> 2 & 0x3333u) | (r & 0x3333u) << 2;
    r = (r >> 4 & 0x0F0Fu) | (r & 0x0F0Fu) << 4;
    r = (r >> 8 & 0x00FFu) | (r & 0x00FFu) << 8;
    return r >> (16 - len);
}
static_assert(reversed_bits(0b110, 3) == 0b011 && reversed_bits(1, 15) == 1u << 14 && reversed_bits(0x1234, 16) == 0x2C48);

// Canonical codes for the lengths, bit-reversed for sending low bit first.
std::vector<std::uint16_t> canonical_codes(const std::vector<int>& lengths) {
    int count[16] = {};
    for (int len : lengths) count[len]++;
    count[0] = 0;
    int next[16] = {};
    for (int bits = 1, code = 0; bits < 16; bits++) {
        code = (code + count[bits - 1]) << 1;
        next[bits] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); s++) {
        int len = lengths[s];
        if (!len) continue;
        codes[s] = static_cast<std::uint16_t>(reversed_bits(static_cast<unsigned>(next[len]++), len));
    }
    return codes;
}

// Sends `run` repeats of the byte p, which went out as a literal just
// before them, and advances the Adler-32 sums by them: k bytes p add k*p to
// the first sum and k*sum1 + p*k(k+1)/2 to the second (reduced later, see
// add()).  Three or more go out as copies from one back, never leaving one
// or two that no copy can take; one or two go out as literals, written
// without a branch on how many (the token buffer's slack holds the second).
inline void send_run(std::uint16_t* tokens, std::uint32_t* counts, std::size_t& count, std::uint64_t& sum1,
                     std::uint64_t& sum2, unsigned run, unsigned p) {
    const std::uint64_t k = run;
    sum2 += k * sum1 + p * (k * (k + 1) / 2);
    sum1 += k * p;
    if (run < 3) {
        tokens[count] = tokens[count + 1] = static_cast<std::uint16_t>(p);
        count += run;
        counts[p] += run;
        return;
    }
    while (run >= 3) {
        unsigned len = std::min(run, 258u);
        if (run - len == 1 || run - len == 2) len = run - 3;  // leave a copy of 3 or more
        tokens[count++] = static_cast<std::uint16_t>(256 + len);
        counts[length_codes[len].code]++;
        run -= len;
    }
}

// Where the run of bytes b starting at `i` ends, at most at `end`: a first
// word of eight bytes for the short runs, then 32 bytes at a time (with
// SSE2) and eight at a time, the first differing byte found as the lowest
// that differs.
inline std::size_t run_end(const unsigned char* data, std::size_t i, std::size_t end, unsigned char b) {
    const std::uint64_t same = 0x0101010101010101ull * b;
    auto first_differing = [](std::uint64_t differ) {
        if constexpr (std::endian::native == std::endian::little)
            return static_cast<std::size_t>(std::countr_zero(differ) / 8);
        else
            return static_cast<std::size_t>(std::countl_zero(differ) / 8);
    };
    std::size_t j = i;
    std::uint64_t word;
    if (j + 8 <= end) {
        std::memcpy(&word, data + j, 8);
        if (word != same) return j + first_differing(word ^ same);
        j += 8;
    }
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi8(static_cast<char>(b));
    for (; j + 32 <= end; j += 32) {
        __m128i low, high;
        std::memcpy(&low, data + j, 16);
        std::memcpy(&high, data + j + 16, 16);
        const auto equal = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, want))) |
                           static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, want))) << 16;
        if (equal != 0xFFFFFFFFu) return j + static_cast<std::size_t>(std::countr_one(equal));
    }
#endif
    for (; j + 8 <= end; j += 8) {
        std::memcpy(&word, data + j, 8);
        if (word != same) return j + first_differing(word ^ same);
    }
    while (j < end && data[j] == b) j++;
    return j;
}

}  // namespace

RunDeflater::RunDeflater(std::vector<unsigned char>& out, Framing framing, std::size_t block_tokens)
    : out_(out), block_tokens_(std::clamp<std::size_t>(block_tokens, 1, most_block_tokens)), counts_(literal_codes, 0) {
    tokens_ = std::make_unique_for_overwrite<std::uint16_t[]>(block_tokens_ + token_slack);
    if (framing == Framing::zlib) {
        // The zlib header: deflate with a 32 KiB window, no dictionary.
        out_.push_back(0x78);
        out_.push_back(0x01);
    }
}

void RunDeflater::restart() {
    token_count_ = 0;
    std::fill(counts_.begin(), counts_.end(), 0);
    bit_buffer_ = 0;
    bit_count_ = 0;
    sum1_ = 1;
    sum2_ = 0;
    length_ = 0;
    previous_ = -1;
    run_ = 0;
}

inline void RunDeflater::put(std::uint64_t bits, int count) {
    bit_buffer_ |= bits << bit_count_;
    bit_count_ += count;
    if (bit_count_ >= 32) {
        const auto word = static_cast<std::uint32_t>(bit_buffer_);
        const unsigned char bytes[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                        static_cast<unsigned char>(word >> 16),
                                        static_cast<unsigned char>(word >> 24)};
        std::memcpy(write_, bytes, 4);
        write_ += 4;
        bit_buffer_ >>= 32;
        bit_count_ -= 32;
    }
}

void RunDeflater::add(const unsigned char* data, std::size_t n) {
    // The loop works on copies of the members, which the compiler can keep
    // in registers.  Literals and runs add to the Adler-32 sums without
    // reducing them; they are reduced at each block and at the end of each
    // call.  Between two reductions come fewer than 2^19 + token_slack
    // tokens of at most 258 bytes each, under 2^27.1 bytes: the first sum
    // stays below 2^16 + 255 * 2^27.1 < 2^35.1 and the second below
    // 2^16 + 2^27.1 * 2^35.1 < 2^63.
    length_ += n;
    std::uint16_t* tokens = tokens_.get();
    std::uint32_t* counts = counts_.data();
    std::size_t count = token_count_;
    const std::size_t block_tokens = block_tokens_;
    std::uint64_t sum1 = sum1_, sum2 = sum2_;
    int previous = previous_;
    unsigned run = run_;
    std::size_t i = 0;
    while (i < n) {
        bool literal = data[i] != previous;
        if (!literal) {
            // The rest of the run of the byte before, at most run_step bytes
            // before its copies are sent.
            const auto b = static_cast<unsigned char>(previous);
            const std::size_t j = run_end(data, i, std::min(n, i + run_step), b);
            run += static_cast<unsigned>(j - i);
            i = j;
            if (run >= run_step) {
                // Whole copies of 258 go out; the three or more kept make
                // the copies the same as if the run had been sent at once.
                unsigned keep = run % 258;
                if (keep < 3) keep += 258;
                send_run(tokens, counts, count, sum1, sum2, run - keep, b);
                run = keep;
            } else {
                // A run shorter than the step ends at the end of the data
                // or at a byte that differs, a literal.
                literal = i < n;
            }
        }
        if (literal) {
            // The repeats held back go out first.
            if (run) {
                send_run(tokens, counts, count, sum1, sum2, run, static_cast<unsigned>(previous));
                run = 0;
            }
            // This literal and those after it that differ from the byte
            // before them, until a repeat, the end or a full block.
            unsigned char last = data[i];
            tokens[count++] = last;
            counts[last]++;
            sum1 += last;
            sum2 += sum1;
            i++;
            while (i < n && count < block_tokens) {
                const unsigned char c = data[i];
                if (c == last) break;
                tokens[count++] = c;
                counts[c]++;
                sum1 += c;
                sum2 += sum1;
                last = c;
                i++;
            }
            previous = last;
        }
        if (count >= block_tokens) {
            token_count_ = count;
            sum1_ = sum1 % adler_base;
            sum2_ = sum2 % adler_base;
            emit_block(false);
            count = token_count_;
            sum1 = sum1_;
            sum2 = sum2_;
        }
    }
    token_count_ = count;
    sum1_ = sum1 % adler_base;
    sum2_ = sum2 % adler_base;
    previous_ = previous;
    run_ = run;
}

void RunDeflater::flush_run() {
    if (run_)
        send_run(tokens_.get(), counts_.data(), token_count_, sum1_, sum2_, run_, static_cast<unsigned>(previous_));
    run_ = 0;
    sum1_ %= adler_base;
    sum2_ %= adler_base;
}

void RunDeflater::pad_to_byte() {
    while (bit_count_ > 0) {
        out_.push_back(static_cast<unsigned char>(bit_buffer_));
        bit_buffer_ >>= 8;
        bit_count_ -= 8;
    }
    bit_buffer_ = 0;
    bit_count_ = 0;
}

void RunDeflater::finish() {
    flush_run();
    emit_block(true);
    // The last byte is filled with zero bits.
    pad_to_byte();
    const std::uint32_t check = adler();
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<unsigned char>(check >> shift));
}

void RunDeflater::finish_band(bool last) {
    flush_run();
    emit_block(last);
    if (!last) {
        // A stored block, not the last, of no bytes: three bits, the rest of
        // the byte, and its length and the length's complement.
        bit_count_ += 3;
        pad_to_byte();
        const unsigned char empty[4] = {0, 0, 0xFF, 0xFF};
        out_.insert(out_.end(), empty, empty + 4);
    } else {
        pad_to_byte();
    }
}

void RunDeflater::emit_block(bool last) {
    const auto& lengths_table = length_codes;
    counts_[end_of_block] = 1;
    std::vector<int> lit_len = code_lengths(counts_, 15);
    std::fill(counts_.begin(), counts_.end(), 0);
    std::vector<int> dist_len(distance_codes, 1);
    int hlit = literal_codes;
    while (hlit > 257 && lit_len[static_cast<std::size_t>(hlit - 1)] == 0) hlit--;

    // The code lengths of both codes, run-length coded with 16 (repeat the
    // last 3..6 times), 17 (3..10 zeros) and 18 (11..138 zeros).
    std::vector<int> all(lit_len.begin(), lit_len.begin() + hlit);
    all.insert(all.end(), dist_len.begin(), dist_len.end());
    struct Item {
        int symbol, extra_bits, extra;
    };
    std::vector<Item> items;
    for (std::size_t i = 0; i < all.size();) {
        int len = all[i];
        std::size_t j = i + 1;
        while (j < all.size() && all[j] == len) j++;
        std::size_t run = j - i;
        if (len == 0) {
            while (run >= 11) {
                std::size_t r = std::min<std::size_t>(run, 138);
                items.push_back({18, 7, static_cast<int>(r - 11)});
                run -= r;
            }
            if (run >= 3) {
                items.push_back({17, 3, static_cast<int>(run - 3)});
                run = 0;
            }
            for (; run > 0; run--) items.push_back({0, 0, 0});
        } else {
            items.push_back({len, 0, 0});
            run--;
            while (run >= 3) {
                std::size_t r = std::min<std::size_t>(run, 6);
                items.push_back({16, 2, static_cast<int>(r - 3)});
                run -= r;
            }
            for (; run > 0; run--) items.push_back({len, 0, 0});
        }
        i = j;
    }
    std::vector<std::uint32_t> cl_counts(length_symbol_count, 0);
    for (const Item& it : items) cl_counts[static_cast<std::size_t>(it.symbol)]++;
    std::vector<int> cl_len = code_lengths(cl_counts, 7);
    std::vector<std::uint16_t> cl_code = canonical_codes(cl_len);
    static const int order[length_symbol_count] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    int hclen = length_symbol_count;
    while (hclen > 4 && cl_len[static_cast<std::size_t>(order[hclen - 1])] == 0) hclen--;

    // Room for the block: its header takes fewer than 600 bytes, a token at
    // most 21 bits, and the last store of the tokens' bits 8 bytes.  It
    // grows with the blocks, which are far shorter than their limit when
    // the runs are long.
    const std::size_t room = 1024 + 3 * token_count_;
    if (room > block_room_) {
        block_ = std::make_unique_for_overwrite<unsigned char[]>(room);
        block_room_ = room;
    }
    write_ = block_.get();
    put(last ? 1u : 0u, 1);
    put(2, 2);  // dynamic Huffman codes
    put(static_cast<std::uint32_t>(hlit - 257), 5);
    put(static_cast<std::uint32_t>(distance_codes - 1), 5);
    put(static_cast<std::uint32_t>(hclen - 4), 4);
    for (int k = 0; k < hclen; k++) put(static_cast<std::uint32_t>(cl_len[static_cast<std::size_t>(order[k])]), 3);
    for (const Item& it : items) {
        auto s = static_cast<std::size_t>(it.symbol);
        put(cl_code[s], cl_len[s]);
        if (it.extra_bits) put(static_cast<std::uint32_t>(it.extra), it.extra_bits);
    }

    // Each token's bits in one piece: a literal's code, or a length's code,
    // its extra bits and the distance code.
    std::vector<std::uint16_t> lit_code = canonical_codes(lit_len);
    const std::uint64_t dist_code = canonical_codes(dist_len)[0];
    std::array<std::uint32_t, 515> bits{};
    std::array<std::uint8_t, 515> count{};
    for (int t = 0; t < 515; t++) {
        if (t < 256) {
            bits[static_cast<std::size_t>(t)] = lit_code[static_cast<std::size_t>(t)];
            count[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(lit_len[static_cast<std::size_t>(t)]);
        } else if (t >= 259) {
            const LengthCode& lc = lengths_table[static_cast<std::size_t>(t - 256)];
            const int n = lit_len[lc.code];
            bits[static_cast<std::size_t>(t)] = static_cast<std::uint32_t>(
                lit_code[lc.code] | static_cast<std::uint64_t>(lc.extra) << n | dist_code << (n + lc.extra_bits));
            count[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(n + lc.extra_bits + 1);
        }
    }
    // The members in locals, which the stores through `w` cannot change.
    // Eight bytes are stored each time, of which the whole ones filled are
    // kept (the room above allows for the rest): no branch on the bits.
    std::uint64_t buffer = bit_buffer_;
    int filled = bit_count_;
    unsigned char* w = write_;
    const std::uint16_t* tokens = tokens_.get();
    const std::size_t token_count = token_count_;
    // Two tokens to a store: at most 7 bits left over and 2 * 21 new ones
    // fit the 64 of the buffer.
    std::size_t k = 0;
    for (; k + 2 <= token_count; k += 2) {
        const std::uint16_t t0 = tokens[k], t1 = tokens[k + 1];
        buffer |= static_cast<std::uint64_t>(bits[t0]) << filled;
        filled += count[t0];
        buffer |= static_cast<std::uint64_t>(bits[t1]) << filled;
        filled += count[t1];
        store_little_endian(w, buffer);
        w += filled >> 3;
        buffer >>= filled & ~7;
        filled &= 7;
    }
    if (k < token_count) {
        const std::uint16_t t = tokens[k];
        buffer |= static_cast<std::uint64_t>(bits[t]) << filled;
        filled += count[t];
        store_little_endian(w, buffer);
        w += filled >> 3;
        buffer >>= filled & ~7;
        filled &= 7;
    }
    bit_buffer_ = buffer;
    bit_count_ = filled;
    write_ = w;
    put(lit_code[end_of_block], lit_len[end_of_block]);
    out_.insert(out_.end(), block_.get(), write_);
    token_count_ = 0;
}
