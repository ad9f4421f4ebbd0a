// The per-row pixel loops of the direct styles, kept apart so that they are compiled with full
// optimisation and can be vectorised; the callers deal with bitmaps, these only with rows.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

// s := s * (100 - p) div 100 + n * p div 100 for each of `count` bytes (0 <= p <= 100).
void BlendRow(uint8_t* s, const uint8_t* n, int count, int p);

// One row of a turned copy. For each x in 0..width-1: dx := x - cx, sx := nearest(dx * c - dy *
// s) + cx, sy := nearest(dx * s + dy * c) + cy (ties to even); when (sx, sy) lies inside the
// srcWidth x srcHeight source, the pixel x of dst takes the source pixel (sx, sy). Pixels are
// bpp bytes; src rows are pitch bytes apart.
void PivotRow(uint8_t* dst, int width, int dy, int cx, int cy, double c, double s,
              const uint8_t* src, ptrdiff_t pitch, int srcWidth, int srcHeight, int bpp);

}  // namespace vantor
