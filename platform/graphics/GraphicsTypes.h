// Small value types shared by every drawing layer: colours, points, rectangles, and the integer
// arithmetic that the transition geometry relies on (truncating halves, a rounded MulDiv).
#pragma once

#include <algorithm>
#include <cstdint>

namespace vantor {

// A 24-bit colour with red in the low byte, green in the next, blue in the third: 0x00BBGGRR.
using TColor = uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c); }
constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>(c >> 16); }
constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Right and bottom are exclusive; y grows downwards. Right <= Left or Bottom <= Top is empty.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TRect Offset(int dx, int dy) const {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    constexpr TRect Intersect(const TRect& o) const {
        return {std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
                std::min(Bottom, o.Bottom)};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
constexpr int RectWidth(const TRect& r) { return r.Right - r.Left; }
constexpr int RectHeight(const TRect& r) { return r.Bottom - r.Top; }

// v div 2, truncating toward zero: Half(-3) == -1.
constexpr int Half(int v) { return v / 2; }

// a * b / c with a 64-bit intermediate, rounded to nearest, halves away from zero.
// A zero divisor gives -1, as the platform's routine does.
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const int64_t num = int64_t(a) * int64_t(b);
    const int64_t den = c;
    const bool negative = (num < 0) != (den < 0);
    const uint64_t n = num < 0 ? uint64_t(-num) : uint64_t(num);
    const uint64_t d = den < 0 ? uint64_t(-den) : uint64_t(den);
    const uint64_t q = (n + d / 2) / d;
    return negative ? -int(int64_t(q)) : int(int64_t(q));
}

}  // namespace vantor
