// A zlib stream for pictures made of long runs of one byte: every repeat of
// the byte before is sent as a copy from one byte back (lengths 3 to 258),
// everything else as literals, in blocks with their own Huffman codes.  The
// general compressor spends most of its time keeping a window and hash
// chains that such a stream never uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class RunDeflater {
public:
    // Compressed bytes are appended to `out`; the caller may take them out
    // (and clear it) between calls.
    explicit RunDeflater(std::vector<unsigned char>& out);
    void add(const unsigned char* data, std::size_t n);
    // Ends the stream: the last block and the Adler-32 check.
    void finish();

private:
    void emit_block(bool last);
    void put(std::uint64_t bits, int count);

    std::vector<unsigned char>& out_;
    std::vector<std::uint16_t> tokens_;  // < 256 a literal, else 256 + a copy's length
    std::size_t token_count_ = 0;
    std::vector<unsigned long> counts_;  // of the literal and length codes in tokens_
    std::unique_ptr<unsigned char[]> block_;  // a block's bytes while they are made
    unsigned char* write_ = nullptr;          // where put() stores in it
    std::uint64_t bit_buffer_ = 0;
    int bit_count_ = 0;
    // The Adler-32 sums, reduced modulo 65521 between calls, advanced a
    // literal or a run at a time.
    std::uint64_t sum1_ = 1, sum2_ = 0;
    int previous_ = -1;  // the last byte added, -1 before the first
    unsigned run_ = 0;   // repeats of it not yet sent
};
