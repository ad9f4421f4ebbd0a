// TJpegHuffmanTable: one Huffman table of a JPEG file as the row seeker uses it, read from a
// DHT segment: lookups by the next LookupBits bits, the canonical limits for longer codes,
// and each symbol's own code for writing. The lookup of an AC table already knows what its bits
// mean to a walk over a block, for up to two codes with their value bits: how many bits they
// take and how far they move the coefficient index. The walk never needs a coefficient itself,
// and most of the time takes two at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

struct TJpegHuffmanTable {
    static constexpr int LookupBits = 12;

    // The code a run of LookupBits bits starts with: its symbol and length (0 and -1: a code
    // longer than the lookup, or none).
    struct TCode {
        int16_t Symbol = -1;
        uint8_t Length = 0;
    };

    // An AC entry: what the next codes do to a walk over a block's coefficients. Length 0: the
    // first code is longer than the lookup.
    struct TAcStep {
        // The first code with its value bits: the bits it takes and how far it moves the
        // coefficient index.
        uint8_t Length;
        uint8_t Advance;
        // As many codes as the lookup holds whole, up to two: the bits and the move. A move
        // of EndAdvance or more ends the block; a code that ends the block has an Advance of 0,
        // so that it is always taken through this pair.
        uint8_t PairLength;
        uint8_t PairAdvance;
    };
    static constexpr int EndAdvance = 64;

    // Reads one table (16 counts, then the symbols) from at most size bytes; returns the bytes
    // it took, 0 when they do not make a table libjpeg would accept.
    size_t Define(const uint8_t* p, size_t size, bool dc);

    // The symbol whose code starts the top `width` bits of bits and its code's length; -1 when
    // none does within them.
    int Symbol(uint32_t bits, int width, int* length) const;

    bool Defined = false;
    bool Dc = false;
    std::vector<TCode> Codes;           // by the next LookupBits bits
    std::vector<TAcStep> Steps;         // the same for an AC table's walk
    std::array<int32_t, 17> MaxCode{};  // the largest code of each length, -1: none
    std::array<int32_t, 17> ValOffset{};
    std::array<uint8_t, 256> Values{};
    std::array<uint16_t, 256> Code{};   // each symbol's code ...
    std::array<uint8_t, 256> Length{};  // ... and its length, 0 when it has none
};

}  // namespace vantor
