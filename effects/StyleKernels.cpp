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

// ThreadSanitizer's runtime is not up yet when the load-time resolver of the clones runs, so a
// sanitized build keeps the one plain copy.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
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

TRowStretch::TRowStretch(int dstX, int dstW, int srcX, int srcW, int bpp)
    : dstX_(dstX), dstW_(dstW), srcX_(srcX), srcW_(srcW), bpp_(bpp) {
    if (dstW <= 0 || srcW <= 0) return;
    scratch_.resize(size_t(srcW + 1) * size_t(bpp));
    // k = floor(i * srcW / dstW), stepped exactly: whole part q, remainder r per pixel.
    const int q = srcW / dstW, r = srcW % dstW;
    int k = 0, rem = 0;
    for (int i = 0; i < dstW; ++i) {
        if (!runs_.empty() && runs_.back().Src + runs_.back().Len == k)
            ++runs_.back().Len;
        else
            runs_.push_back({i, k, 1});
        k += q;
        rem += r;
        if (rem >= dstW) {
            rem -= dstW;
            ++k;
        }
    }
    if (runs_.size() * 16 > size_t(dstW)) {
        offsets_.resize(size_t(dstW));
        for (const Run& run : runs_)
            for (int i = 0; i < run.Len; ++i) offsets_[size_t(run.Dst + i)] = (run.Src + i) * bpp;
        runs_.resize(1);  // kept only to mark the mapping as non-empty
    }
}

void TRowStretch::Apply(uint8_t* row) {
    if (runs_.empty()) return;
    const int bpp = bpp_;
    if (dstW_ == srcW_) {
        std::memmove(row + ptrdiff_t(dstX_) * bpp, row + ptrdiff_t(srcX_) * bpp,
                     size_t(dstW_) * size_t(bpp));
        return;
    }
    uint8_t* scratch = scratch_.data();
    std::memcpy(scratch, row + ptrdiff_t(srcX_) * bpp, size_t(srcW_) * size_t(bpp));
    uint8_t* to = row + ptrdiff_t(dstX_) * bpp;
    if (!offsets_.empty()) {
        // 3-byte pixels as 4-byte words: the extra byte is rewritten by the next pixel (the
        // scratch row has one pixel to spare); the row's last pixel is copied exactly.
        const int* off = offsets_.data();
        const int last = dstW_ - 1;
        if (bpp == 3) {
            for (int i = 0; i < last; ++i) std::memcpy(to + 3 * i, scratch + off[i], 4);
        } else {
            for (int i = 0; i < last; ++i)
                std::memcpy(to + ptrdiff_t(i) * bpp, scratch + off[i], size_t(bpp));
        }
        CopyPixel(to + ptrdiff_t(last) * bpp, scratch + off[last], bpp);
        return;
    }
    for (const Run& run : runs_) {
        uint8_t* d = to + ptrdiff_t(run.Dst) * bpp;
        const uint8_t* s = scratch + ptrdiff_t(run.Src) * bpp;
        if (run.Len >= 8 || bpp != 3) {
            std::memcpy(d, s, size_t(run.Len) * size_t(bpp));
            continue;
        }
        // 3-byte pixels as 4-byte words: the extra byte is rewritten by the next pixel (the
        // scratch row has one pixel to spare); the row's last pixel is copied exactly.
        for (int i = 0; i < run.Len; ++i) {
            if (run.Dst + i + 1 < dstW_)
                std::memcpy(d + 3 * i, s + 3 * i, 4);
            else
                CopyPixel(d + 3 * i, s + 3 * i, 3);
        }
    }
}

}  // namespace vantor
