// Pixel loops of the fade, the pivots and the push styles. The blend works on 16-bit lanes (255
// * 100 fits), so the compiler turns both truncating divisions into vector multiplies; a second
// copy is built for processors with AVX2 and chosen at load time. The pivot converts with the
// processor's round-to-nearest-even, the rounding that the turned picture is defined by, two
// pixels at a time.
#include "effects/StyleKernels.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VANTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VANTOR_CLONES
#endif

namespace vantor {

VANTOR_CLONES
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

struct TTurn {
    double c, s, dys, dyc;
    int cx, cy;
    int Sx(int x) const { return Nearest(double(x - cx) * c - dys) + cx; }
    int Sy(int x) const { return Nearest(double(x - cx) * s + dyc) + cy; }
};

// First x in [lo, hi) for which pred holds, pred being false then true along x; hi if none.
template <class Pred>
int FirstTrue(int lo, int hi, Pred pred) {
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (pred(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

inline void CopyPixel(uint8_t* to, const uint8_t* from, int bpp) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    if (bpp == 4) to[3] = from[3];
}

}  // namespace

void PivotRow(uint8_t* __restrict dst, int width, int dy, int cx, int cy, double c, double s,
              const uint8_t* __restrict src, ptrdiff_t pitch, int srcWidth, int srcHeight,
              int bpp) {
    const double fdy = dy;
    const TTurn t{c, s, fdy * s, fdy * c, cx, cy};
    if (c < 0 || s < 0) {  // not monotone along the row: check every pixel
        for (int x = 0; x < width; ++x) {
            const int sx = t.Sx(x), sy = t.Sy(x);
            if (unsigned(sx) < unsigned(srcWidth) && unsigned(sy) < unsigned(srcHeight))
                CopyPixel(dst + ptrdiff_t(x) * bpp,
                          src + ptrdiff_t(sy) * pitch + ptrdiff_t(sx) * bpp, bpp);
        }
        return;
    }
    const int lo = FirstTrue(0, width, [&](int x) { return t.Sx(x) >= 0 && t.Sy(x) >= 0; });
    const int hi =
        FirstTrue(lo, width, [&](int x) { return t.Sx(x) >= srcWidth || t.Sy(x) >= srcHeight; });
    int x = lo;
#if defined(__SSE2__)
    const __m128d vc = _mm_set1_pd(c), vs = _mm_set1_pd(s);
    const __m128d vdys = _mm_set1_pd(t.dys), vdyc = _mm_set1_pd(t.dyc);
    for (; x + 1 < hi; x += 2) {
        const __m128d dx = _mm_set_pd(double(x + 1 - cx), double(x - cx));
        const __m128i sx = _mm_cvtpd_epi32(_mm_sub_pd(_mm_mul_pd(dx, vc), vdys));
        const __m128i sy = _mm_cvtpd_epi32(_mm_add_pd(_mm_mul_pd(dx, vs), vdyc));
        alignas(16) int ix[4], iy[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(ix), sx);
        _mm_store_si128(reinterpret_cast<__m128i*>(iy), sy);
        CopyPixel(dst + ptrdiff_t(x) * bpp,
                  src + ptrdiff_t(iy[0] + cy) * pitch + ptrdiff_t(ix[0] + cx) * bpp, bpp);
        CopyPixel(dst + ptrdiff_t(x + 1) * bpp,
                  src + ptrdiff_t(iy[1] + cy) * pitch + ptrdiff_t(ix[1] + cx) * bpp, bpp);
    }
#endif
    for (; x < hi; ++x)
        CopyPixel(dst + ptrdiff_t(x) * bpp,
                  src + ptrdiff_t(t.Sy(x)) * pitch + ptrdiff_t(t.Sx(x)) * bpp, bpp);
}

void StretchWithinRow(uint8_t* row, int dstX, int dstW, int srcX, int srcW, int bpp,
                      uint8_t* scratch) {
    if (dstW <= 0 || srcW <= 0) return;
    if (dstW == srcW) {
        std::memmove(row + ptrdiff_t(dstX) * bpp, row + ptrdiff_t(srcX) * bpp,
                     size_t(dstW) * size_t(bpp));
        return;
    }
    std::memcpy(scratch, row + ptrdiff_t(srcX) * bpp, size_t(srcW) * size_t(bpp));
    uint8_t* to = row + ptrdiff_t(dstX) * bpp;
    // k = floor(i * srcW / dstW), stepped exactly: whole part q, remainder r per pixel. 3-byte
    // pixels move as 4-byte words (the extra byte is rewritten by the next pixel; the scratch
    // row has one pixel to spare), all but the last.
    const int q = srcW / dstW, r = srcW % dstW;
    int k = 0, rem = 0;
    for (int i = 0; i < dstW; ++i) {
        const uint8_t* from = scratch + ptrdiff_t(k) * bpp;
        uint8_t* dst = to + ptrdiff_t(i) * bpp;
        if (bpp == 3 && i + 1 < dstW)
            std::memcpy(dst, from, 4);
        else
            CopyPixel(dst, from, bpp);
        k += q;
        rem += r;
        if (rem >= dstW) {
            rem -= dstW;
            ++k;
        }
    }
}

}  // namespace vantor
