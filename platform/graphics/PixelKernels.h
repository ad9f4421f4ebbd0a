// TPixelKernels: the row loops behind every copy and fill, one set per pair of pixel sizes
// (3 or 4 bytes, destination and source). They live in PixelKernels.cpp, which is compiled for
// speed; callers pick a set once per drawing call and then run it span by span, so the per-pixel
// loops see only __restrict pointers of a fixed pixel size and vectorise.
#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>

namespace vantor {

class TPixelKernels {
  public:
    // n pixels from src to dst, unscaled.
    using CopyFn = void (*)(uint8_t* dst, const uint8_t* src, int n);
    // dst pixel i := the pixel at srcRow + offsets[i] (byte offsets).
    using MapFn = void (*)(uint8_t* dst, const uint8_t* srcRow, const int32_t* offsets, int n);
    // As CopyFn / MapFn, leaving out source pixels whose blue, green, red equal key (0x00BBGGRR).
    using KeyCopyFn = void (*)(uint8_t* dst, const uint8_t* src, int n, TColor key);
    using KeyMapFn = void (*)(uint8_t* dst, const uint8_t* srcRow, const int32_t* offsets, int n,
                              TColor key);

    CopyFn Copy;
    MapFn Map;
    KeyCopyFn KeyCopy;
    KeyMapFn KeyMap;

    // The set for destination and source pixel sizes of 3 or 4 bytes.
    static const TPixelKernels& For(int dstBytes, int srcBytes);
    // n pixels of colour c; 4-byte pixels get 0xFF in their unused byte.
    static void Fill(uint8_t* dst, int n, int bytes, TColor c);
};

}  // namespace vantor
