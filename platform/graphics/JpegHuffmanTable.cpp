// Codes are given out as JPEG's canonical rule has it: by length, in the order the symbols are
// listed, each length's first code following on from the last of the shorter ones. Every code up
// to LookupBits long then fills the runs of bits it begins; an AC table's steps look up, for each
// run, the code after the first in the same table.
#include "platform/graphics/JpegHuffmanTable.h"

#include <vector>

namespace vantor {
namespace {

// What one AC symbol does to the walk: its value bits and how far it moves the index.
void AcMeaning(int symbol, int* bits, int* advance) {
    const int run = symbol >> 4;
    *bits = symbol & 15;
    *advance = *bits ? run + 1 : run == 15 ? 16 : TJpegHuffmanTable::EndAdvance;
}

}  // namespace

int TJpegHuffmanTable::Symbol(uint32_t bits, int width, int* length) const {
    int32_t code = 0;
    for (int len = 1; len <= width && len <= 16; ++len) {
        code = code << 1 | int32_t(bits >> (width - len) & 1);
        if (code <= MaxCode[size_t(len)]) {
            *length = len;
            return Values[size_t(code + ValOffset[size_t(len)])];
        }
    }
    return -1;
}

size_t TJpegHuffmanTable::Define(const uint8_t* p, size_t size, bool dc) {
    if (size < 16) return 0;
    int count = 0;
    for (int len = 1; len <= 16; ++len) count += p[len - 1];
    if (count > 256 || size < 16 + size_t(count)) return 0;
    const uint8_t* symbols = p + 16;
    *this = TJpegHuffmanTable();
    Dc = dc;
    int32_t code = 0;
    int k = 0;
    MaxCode.fill(-1);
    for (int len = 1; len <= 16; ++len) {
        const int n = p[len - 1];
        ValOffset[size_t(len)] = k - code;
        for (int i = 0; i < n; ++i, ++k, ++code) {
            // As libjpeg: a code of all ones (or none left of this length) spoils the table.
            if (code + 1 >= 1 << len) return 0;
            const uint8_t symbol = symbols[k];
            if (dc && symbol > 15) return 0;
            Values[size_t(k)] = symbol;
            MaxCode[size_t(len)] = code;
            if (Length[symbol] == 0) {
                Length[symbol] = uint8_t(len);
                Code[symbol] = uint16_t(code);
            }
        }
        code <<= 1;
    }

    const size_t entries = size_t(1) << LookupBits;
    Codes.assign(entries, TCode{});
    for (int len = 1, k = 0; len <= LookupBits; ++len)
        for (int i = 0; i < p[len - 1]; ++i, ++k) {
            const uint32_t first = uint32_t(k - ValOffset[size_t(len)]);  // the code
            const int shift = LookupBits - len;
            for (uint32_t fill = 0; fill < 1u << shift; ++fill)
                Codes[first << shift | fill] = {int16_t(Values[size_t(k)]), uint8_t(len)};
        }
    if (dc) {
        Defined = true;
        return 16 + size_t(count);
    }
    Steps.assign(entries, TAcStep{});
    for (uint32_t i = 0; i < entries; ++i) {
        const int first = Codes[i].Symbol, length = Codes[i].Length;
        if (first < 0) continue;
        int bits, advance;
        AcMeaning(first, &bits, &advance);
        const int used = length + bits;
        TAcStep step{uint8_t(used), uint8_t(advance), uint8_t(used), uint8_t(advance)};
        if (advance == EndAdvance) step.Advance = 0;
        const int left = LookupBits - used;
        if (advance < EndAdvance && left > 0) {
            // The bits after the first code, moved to the top: their code, if it fits in them.
            const TCode second = Codes[(i << used) & (entries - 1)];
            int bits2 = 0, advance2 = 0;
            if (second.Symbol >= 0) AcMeaning(second.Symbol, &bits2, &advance2);
            if (second.Symbol >= 0 && second.Length + bits2 <= left) {
                step.PairLength = uint8_t(used + second.Length + bits2);
                step.PairAdvance = uint8_t(advance + advance2);
            }
        }
        Steps[i] = step;
    }
    Defined = true;
    return 16 + size_t(count);
}

}  // namespace vantor
