// Built with -O3 (the *Kernels.cpp rule of the build). A stretching copy first maps each axis
// once: the destination columns (rows) that are covered, clipped to the target, each with its
// source column (row); a source outside the picture trims the map, which stays contiguous because
// the mapping is monotonic. Rows then run through the graphics layer's row kernels (the ones the
// canvas uses): a plain copy when the columns map one to one, a gather through the column table
// otherwise, and a destination row whose source row repeats the previous one copies that finished
// row instead of gathering again. Those kernels also convert between pixel sizes, so bitmaps of
// different formats take the same road.
#include "effects/FrameKernels.h"

#include "platform/graphics/PixelKernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vantor {

namespace {

struct AxisMap {
    int First = 0;          // first covered destination coordinate
    std::vector<int> Src;   // source coordinate of First, First + 1, ...
    bool Identity = false;  // Src[k] == Src[0] + k for every k
};

// Covered coordinates of one axis (see StretchPixels), clipped to [0, dstLen), with their
// source coordinates, trimmed to those inside [0, srcLen).
AxisMap MapAxis(int d, int dext, int s, int sext, int dstLen, int srcLen) {
    AxisMap m;
    const int64_t n = dext < 0 ? -int64_t(dext) : int64_t(dext);
    // Covered span [lo, hi] in destination coordinates.
    const int64_t lo = dext > 0 ? int64_t(d) : int64_t(d) + dext + 1;
    const int64_t hi = dext > 0 ? int64_t(d) + dext - 1 : int64_t(d);
    const int64_t c0 = std::max<int64_t>(lo, 0);
    const int64_t c1 = std::min<int64_t>(hi, int64_t(dstLen) - 1);
    if (c0 > c1) return m;
    m.Src.reserve(size_t(c1 - c0 + 1));
    int64_t first = -1;
    for (int64_t c = c0; c <= c1; ++c) {
        const int64_t i = dext > 0 ? c - d : int64_t(d) - c;
        const int64_t sc = int64_t(s) + i * sext / n;
        if (sc < 0 || sc >= srcLen) {
            if (first >= 0) break;  // monotonic: nothing valid follows
            continue;
        }
        if (first < 0) first = c;
        m.Src.push_back(int(sc));
    }
    if (first < 0) return m;
    m.First = int(first);
    m.Identity = true;
    for (size_t k = 1; k < m.Src.size(); ++k)
        if (m.Src[k] != m.Src[0] + int(k)) {
            m.Identity = false;
            break;
        }
    return m;
}

}  // namespace

void CopyWholePixels(TBitmap& dst, const TBitmap& src) {
    const int w = std::min(dst.Width(), src.Width());
    const int h = std::min(dst.Height(), src.Height());
    if (w <= 0 || h <= 0 || &dst == &src) return;
    if (dst.PixelFormat() == src.PixelFormat() && dst.Pitch() == src.Pitch() &&
        dst.Width() == src.Width()) {
        std::memcpy(dst.ScanLine(0), src.ScanLine(0), size_t(dst.Pitch()) * size_t(h));
        return;
    }
    const TPixelKernels& k = TPixelKernels::For(dst.BytesPerPixel(), src.BytesPerPixel());
    for (int y = 0; y < h; ++y) k.Copy(dst.ScanLine(y), src.ScanLine(y), w);
}

void StretchPixels(TBitmap& dst, int dx, int dy, int dw, int dh, const TBitmap& src, int sx, int sy,
                   int sw, int sh) {
    if (dw == 0 || dh == 0 || sw <= 0 || sh <= 0 || dst.Empty() || src.Empty()) return;
    if (&dst == &src) {
        const TBitmap copy(src);
        StretchPixels(dst, dx, dy, dw, dh, copy, sx, sy, sw, sh);
        return;
    }
    const AxisMap ax = MapAxis(dx, dw, sx, sw, dst.Width(), src.Width());
    const AxisMap ay = MapAxis(dy, dh, sy, sh, dst.Height(), src.Height());
    if (ax.Src.empty() || ay.Src.empty()) return;

    const int dbpp = dst.BytesPerPixel(), sbpp = src.BytesPerPixel();
    const TPixelKernels& k = TPixelKernels::For(dbpp, sbpp);
    const int n = int(ax.Src.size());
    const size_t rowBytes = size_t(n) * size_t(dbpp);
    std::vector<int32_t> off(ax.Src.size());
    for (int i = 0; i < n; ++i) off[size_t(i)] = ax.Src[size_t(i)] * sbpp;

    const uint8_t* prevRow = nullptr;
    int prevSrc = -1;
    for (size_t j = 0; j < ay.Src.size(); ++j) {
        const int sr = ay.Src[j];
        uint8_t* d = dst.ScanLine(ay.First + int(j)) + ptrdiff_t(ax.First) * dbpp;
        const uint8_t* s = src.ScanLine(sr);
        if (ax.Identity) {
            k.Copy(d, s + ptrdiff_t(ax.Src[0]) * sbpp, n);
        } else if (sr == prevSrc) {
            std::memcpy(d, prevRow, rowBytes);
        } else {
            k.Map(d, s, off.data(), n);
        }
        prevRow = d;
        prevSrc = sr;
    }
}

void StretchRectPixels(TBitmap& dst, const TRect& d, const TBitmap& src, const TRect& q) {
    if (d.IsEmpty() || q.IsEmpty()) return;
    StretchPixels(dst, d.Left, d.Top, d.Width(), d.Height(), src, q.Left, q.Top, q.Width(),
                  q.Height());
}

void CopyRegionPixels(TBitmap& dst, const TBitmap& src, const TRegion& region) {
    const int w = std::min(dst.Width(), src.Width());
    const int h = std::min(dst.Height(), src.Height());
    if (w <= 0 || h <= 0 || &dst == &src) return;
    const int dbpp = dst.BytesPerPixel(), sbpp = src.BytesPerPixel();
    const TPixelKernels& k = TPixelKernels::For(dbpp, sbpp);
    const auto& spans = region.Spans();
    for (const TRegion::Band& b : region.Bands()) {
        const int y0 = std::max(b.Top, 0), y1 = std::min(b.Bottom, h);
        for (int y = y0; y < y1; ++y) {
            uint8_t* drow = dst.ScanLine(y);
            const uint8_t* srow = src.ScanLine(y);
            for (int i = 0; i < b.SpanCount; ++i) {
                const TRegion::Span& sp = spans[size_t(b.FirstSpan + i)];
                const int x0 = std::max(sp.Left, 0), x1 = std::min(sp.Right, w);
                if (x0 < x1)
                    k.Copy(drow + ptrdiff_t(x0) * dbpp, srow + ptrdiff_t(x0) * sbpp, x1 - x0);
            }
        }
    }
}

}  // namespace vantor
