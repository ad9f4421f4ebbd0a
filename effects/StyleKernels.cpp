// Pixel loops of the fade and the pivots. The blend works on 16-bit lanes (255 * 100 fits), so
// the compiler turns both truncating divisions into vector multiplies. The pivot converts with
// the processor's round-to-nearest-even, the rounding that the turned picture is defined by.
#include "effects/StyleKernels.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vantor {

void BlendRow(uint8_t* __restrict s, const uint8_t* __restrict n, int count, int p) {
    const uint16_t a = uint16_t(100 - p), b = uint16_t(p);
    for (int i = 0; i < count; ++i)
        s[i] = uint8_t(uint16_t(s[i] * a) / 100 + uint16_t(n[i] * b) / 100);
}

namespace {

inline int Nearest(double v) {
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));  // current rounding mode: nearest, ties to even
#else
    return static_cast<int>(std::nearbyint(v));
#endif
}

}  // namespace

void PivotRow(uint8_t* __restrict dst, int width, int dy, int cx, int cy, double c, double s,
              const uint8_t* __restrict src, ptrdiff_t pitch, int srcWidth, int srcHeight,
              int bpp) {
    const double fdy = dy;
    const double dys = fdy * s, dyc = fdy * c;
    for (int x = 0; x < width; ++x) {
        const double dx = x - cx;
        const int sx = Nearest(dx * c - dys) + cx;
        const int sy = Nearest(dx * s + dyc) + cy;
        if (unsigned(sx) >= unsigned(srcWidth) || unsigned(sy) >= unsigned(srcHeight)) continue;
        const uint8_t* from = src + ptrdiff_t(sy) * pitch + ptrdiff_t(sx) * bpp;
        uint8_t* to = dst + ptrdiff_t(x) * bpp;
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        if (bpp == 4) to[3] = from[3];
    }
}

}  // namespace vantor
