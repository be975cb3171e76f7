// A deflate stream for pictures made of long runs of one byte: every repeat
// of the byte before is sent as a copy from one byte back (lengths 3 to
// 258), everything else as literals, in blocks with their own Huffman
// codes.  The general compressor spends most of its time keeping a window
// and hash chains that such a stream never uses.
//
// Two framings: a whole zlib stream fed a piece at a time (the palette PNG's
// rows), or one band of a stream compressed on its own, so that bands made
// on several threads follow one another as one stream (the colour PNG).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class RunDeflater {
public:
    enum class Framing {
        zlib,  // zlib's header at the start, its Adler-32 check at finish()
        band,  // bare deflate blocks, ended by finish_band()
    };
    // Compressed bytes are appended to `out`; the caller may take them out
    // (and clear it) between calls.  A block holds at most `block_tokens`
    // literals and copies (no more than 2^19 are allowed, to keep the sums
    // of the check from overflowing between reductions).
    explicit RunDeflater(std::vector<unsigned char>& out, Framing framing = Framing::zlib,
                         std::size_t block_tokens = std::size_t{1} << 14);
    void add(const unsigned char* data, std::size_t n);
    // Ends a zlib stream: the last block and the Adler-32 check.
    void finish();
    // Ends a band on a whole byte: its block, marked as the stream's last
    // when `last`, else followed by an empty stored block that brings the
    // stream back to a byte, so that the next band's bytes simply follow.
    void finish_band(bool last);
    // The Adler-32 sum and the count of the bytes added since the start or
    // the last restart(), for combining the bands' sums.
    std::uint32_t adler() const { return static_cast<std::uint32_t>(sum2_ << 16 | sum1_); }
    std::uint64_t length() const { return length_; }
    // Starts the next band, keeping the buffers.
    void restart();

private:
    void flush_run();
    void emit_block(bool last);
    void put(std::uint64_t bits, int count);
    void pad_to_byte();

    std::vector<unsigned char>& out_;
    std::size_t block_tokens_;
    // < 256 a literal, else 256 + a copy's length; left uncleared, since only
    // the tokens stored are read, so that a long block costs only what it holds.
    std::unique_ptr<std::uint16_t[]> tokens_;
    std::size_t token_count_ = 0;
    std::vector<std::uint32_t> counts_;  // of the literal and length codes in tokens_
    std::unique_ptr<unsigned char[]> block_;  // a block's bytes while they are made
    std::size_t block_room_ = 0;
    unsigned char* write_ = nullptr;          // where put() stores in it
    std::uint64_t bit_buffer_ = 0;
    int bit_count_ = 0;
    // The Adler-32 sums, reduced modulo 65521 between calls, advanced a
    // literal or a run at a time.
    std::uint64_t sum1_ = 1, sum2_ = 0;
    std::uint64_t length_ = 0;
    int previous_ = -1;  // the last byte added, -1 before the first
    unsigned run_ = 0;   // repeats of it not yet sent
};
