// The per-row pixel loops of the direct and push styles, kept apart so that they are compiled
// with full optimisation and can be vectorised; the callers deal with bitmaps and geometry,
// these only with rows of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor {

// s := s * (100 - p) div 100 + n * p div 100 for each of `count` bytes (0 <= p <= 100).
void BlendRow(uint8_t* s, const uint8_t* n, int count, int p);

// One row of a turned copy. For each x in 0..width-1: dx := x - cx, sx := nearest(dx * c - dy *
// s) + cx, sy := nearest(dx * s + dy * c) + cy (ties to even); when (sx, sy) lies inside the
// srcWidth x srcHeight source, the pixel x of dst takes the source pixel (sx, sy). Pixels are
// bpp (3 or 4) bytes; src rows are pitch bytes apart. c and s must not be negative (turns of
// 0 to 90 degrees), which makes sx and sy grow with x: the pixels that land inside the source
// form one run, found by bisection, and only that run is computed.
void PivotRow(uint8_t* dst, int width, int dy, int cx, int cy, double c, double s,
              const uint8_t* src, ptrdiff_t pitch, int srcWidth, int srcHeight, int bpp);

// Within one row: the pixels dstX .. dstX + dstW - 1 take the pixels srcX + floor(i * srcW /
// dstW) (i counted from dstX) as they stood before the copy. Built once per frame and applied to
// every row: the mapping is kept as runs of consecutive source pixels copied as blocks when they
// are long on average, else as one source offset per pixel.
class TRowStretch {
  public:
    TRowStretch(int dstX, int dstW, int srcX, int srcW, int bpp);
    void Apply(uint8_t* row);

  private:
    struct Run {
        int Dst, Src, Len;  // in pixels, Dst from dstX, Src from srcX
    };
    int dstX_, dstW_, srcX_, srcW_, bpp_;
    std::vector<Run> runs_;
    std::vector<int> offsets_;      // byte offset of each pixel's source, when runs are short
    std::vector<uint8_t> scratch_;  // srcW + 1 pixels
};

}  // namespace vantor
