// TJpegFillerRow: the row of blocks the row seeker writes in front of the data it re-enters. Its
// pixels are thrown away; what counts is what it leaves behind. Each block's DC difference is
// chosen so that every component's DC value ends where the skipped rows left it (in as few
// steps as the file's DC table can code), every block ends at once, and a few AC values in
// the first blocks make the row's length in bits come out so that the original data can follow
// from the bit it was entered at without being shifted. Only codes the file's own tables have
// are used, so the row decodes with them.
#pragma once

#include "platform/graphics/JpegHuffmanTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vantor {

class TJpegFillerRow {
  public:
    // What a row of the scan holds: the scan component of each block of an MCU, how many
    // MCUs, and each scan component's tables.
    struct TShape {
        std::vector<uint8_t> McuBlocks;
        int64_t Mcus = 0;
        std::array<const TJpegHuffmanTable*, 4> Dc{}, Ac{};
    };

    // Appends the row to out, stuffed, leaving DC values dcValues; its length in bits is a
    // multiple of 8 plus endBit, and the top endBit bits of *pending are the last ones, to be
    // completed by the data that follows. False when the tables cannot code such a row.
    static bool Write(const TShape& shape, const std::array<int, 4>& dcValues, int endBit,
                      std::vector<uint8_t>& out, uint8_t* pending);
};

}  // namespace vantor
