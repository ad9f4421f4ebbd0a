// Pictures whose every pixel names its own place: the colour holds x, y and which picture it
// came from, so a composed frame can be read back as "old pixel (x, y)" or "new pixel (x, y)"
// and compared with the rectangles worked out by hand in the tests.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <string>

namespace vantor::test {

constexpr TColor kNewFlag = 1u << 20;

// x and y below 1024.
inline TColor CodedColor(bool fromNew, int x, int y) {
    return (fromNew ? kNewFlag : 0u) | (TColor(y) << 10) | TColor(x);
}

inline TBitmap CodedPicture(int w, int h, bool fromNew,
                            TPixelFormat format = TPixelFormat::pf24bit) {
    TBitmap b(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, CodedColor(fromNew, x, y));
    return b;
}

// "old(3,4)" or "new(3,4)", for readable failures.
inline std::string Describe(TColor c) {
    const bool fromNew = (c & kNewFlag) != 0;
    return std::string(fromNew ? "new(" : "old(") + std::to_string(c & 1023) + "," +
           std::to_string((c >> 10) & 1023) + ")";
}

inline bool SamePixels(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

}  // namespace vantor::test
