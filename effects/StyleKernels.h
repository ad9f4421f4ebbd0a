// The per-row pixel loops of the direct and push styles, kept apart so that they are compiled
// with full optimisation and can be vectorised; the callers deal with bitmaps and geometry,
// these only with rows of bytes.
#pragma once

#include <cstddef>
#include <cstdint>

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
// dstW) (i counted from dstX) as they stood before the copy; `scratch` holds srcW + 1 pixels.
void StretchWithinRow(uint8_t* row, int dstX, int dstW, int srcX, int srcW, int bpp,
                      uint8_t* scratch);

}  // namespace vantor
