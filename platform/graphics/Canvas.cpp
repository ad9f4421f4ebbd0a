// Every drawing call here is one pass of the same shape: intersect the destination with the
// bitmap and the clip region's extents, leave early when nothing is left, then walk the clip
// region's spans row by row and run a row kernel on each span. A scaled copy maps each
// destination row and column to one source row and column (a table per call), so rows and
// columns are dropped or repeated and never blended; when the sizes match the kernel is a
// straight row copy. A copy from the canvas's own bitmap reads the content as it stood before the
// copy began: an unscaled one moves rows and pieces in a safe order, any other first takes the
// source pixels aside.
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PixelKernels.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace vantor {

namespace {

using Span = TRegion::Span;
using Band = TRegion::Band;

// Calls f(y, left, right, repeat) for every row piece of box (already inside the bitmap) that the
// clip leaves. repeat is true when the row before (in the walking order) had exactly the same
// pieces. Rows go top to bottom and pieces left to right unless bottomUp / rightToLeft are set,
// which a copy within one bitmap uses to read every pixel before it is overwritten.
template <class F>
void ForEachSpan(const TRect& box, const std::optional<TRegion>& clip, F&& f, bool bottomUp = false,
                 bool rightToLeft = false) {
    const int rowStep = bottomUp ? -1 : 1;
    if (!clip) {
        const int first = bottomUp ? box.Bottom - 1 : box.Top;
        for (int i = 0, y = first; i < box.Height(); ++i, y += rowStep)
            f(y, box.Left, box.Right, i > 0);
        return;
    }
    const std::vector<Band>& bands = clip->Bands();
    const Span* all = clip->Spans().data();
    // The bands that meet box's rows: [lo, hi).
    const auto lo = std::upper_bound(bands.begin(), bands.end(), box.Top,
                                     [](int v, const Band& b) { return v < b.Bottom; });
    const auto hi = std::lower_bound(lo, bands.end(), box.Bottom,
                                     [](const Band& b, int v) { return b.Top < v; });
    const ptrdiff_t count = hi - lo;
    for (ptrdiff_t n = 0; n < count; ++n) {
        const Band& band = bottomUp ? *(hi - 1 - n) : *(lo + n);
        const Span* first = all + band.FirstSpan;
        const Span* last = first + band.SpanCount;
        first = std::upper_bound(first, last, box.Left,
                                 [](int v, const Span& s) { return v < s.Right; });
        last = std::lower_bound(first, last, box.Right,
                                [](const Span& s, int v) { return s.Left < v; });
        if (first == last) continue;
        const int y0 = std::max(band.Top, box.Top);
        const int y1 = std::min(band.Bottom, box.Bottom);
        const int rows = y1 - y0;
        const ptrdiff_t spans = last - first;
        for (int i = 0, y = bottomUp ? y1 - 1 : y0; i < rows; ++i, y += rowStep)
            for (ptrdiff_t k = 0; k < spans; ++k) {
                const Span& s = rightToLeft ? *(last - 1 - k) : *(first + k);
                f(y, std::max(s.Left, box.Left), std::min(s.Right, box.Right), i > 0);
            }
    }
}

// The bitmap intersected with the clip region's extents.
TRect DrawableBox(const TBitmap& bmp, const std::optional<TRegion>& clip) {
    TRect box = bmp.BoundsRect();
    if (clip) box = box.Intersect(clip->Extents());
    return box;
}

// One axis of a stretching copy: destination coordinates dstStart .. dstStart + count - 1 read
// source coordinates src + floor(k * srcCount / count), k counted from the far end of a mirrored
// destination; a mirrored (negative) source extent counts its coordinates down from src.
struct AxisMap {
    int64_t DstStart;
    int64_t Count;
    bool DstMirror;
    int64_t Src;
    int64_t SrcCount;
    bool SrcMirror;

    AxisMap(int d, int dw, int s, int sw)
        : DstStart(dw >= 0 ? d : int64_t(d) + dw + 1),
          Count(dw >= 0 ? dw : -int64_t(dw)),
          DstMirror(dw < 0),
          Src(s),
          SrcCount(sw >= 0 ? sw : -int64_t(sw)),
          SrcMirror(sw < 0) {}

    int64_t SourceOf(int64_t d) const {
        int64_t k = d - DstStart;
        if (DstMirror) k = Count - 1 - k;
        const int64_t j = k * SrcCount / Count;
        return SrcMirror ? Src - j : Src + j;
    }
    bool Straight() const { return Count == SrcCount && DstMirror == SrcMirror; }
};

// Fills table with the source coordinate of every destination coordinate in [lo, hi) and trims
// lo and hi to the destinations whose source lies inside [0, srcSize). The map is monotonic, so
// those form one run.
void BuildTable(const AxisMap& a, int& lo, int& hi, int srcSize, std::vector<int32_t>& table) {
    while (lo < hi) {
        const int64_t s = a.SourceOf(lo);
        if (s >= 0 && s < srcSize) break;
        ++lo;
    }
    while (hi > lo) {
        const int64_t s = a.SourceOf(hi - 1);
        if (s >= 0 && s < srcSize) break;
        --hi;
    }
    table.resize(size_t(std::max(0, hi - lo)));
    for (int d = lo; d < hi; ++d) table[size_t(d - lo)] = int32_t(a.SourceOf(d));
}

// An unscaled copy within one bitmap, done in place: rows are walked away from the side the
// content moves to, and within a row the pieces likewise, so every pixel is read before it is
// overwritten; memmove handles the overlap inside a piece.
void MoveWithin(TBitmap& bmp, const std::optional<TRegion>& clip, const TRect& box, int offsetX,
                int offsetY) {
    const int bpp = bmp.BytesPerPixel();
    ForEachSpan(
        box, clip,
        [&](int y, int l, int r, bool) {
            std::memmove(bmp.ScanLine(y) + ptrdiff_t(l) * bpp,
                         bmp.ScanLine(y - offsetY) + ptrdiff_t(l - offsetX) * bpp,
                         size_t(r - l) * bpp);
        },
        offsetY > 0, offsetY == 0 && offsetX > 0);
}

void Blit(TBitmap& dst, const std::optional<TRegion>& clip, int dx, int dy, int dw, int dh,
          const TBitmap& src, int sx, int sy, int sw, int sh, bool keyed) {
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0 || src.Empty() || dst.Empty()) return;
    const AxisMap ax(dx, dw, sx, sw);
    const AxisMap ay(dy, dh, sy, sh);
    const TRect box0 = DrawableBox(dst, clip);
    int x0 = int(std::max<int64_t>(ax.DstStart, box0.Left));
    int x1 = int(std::min<int64_t>(ax.DstStart + ax.Count, box0.Right));
    int y0 = int(std::max<int64_t>(ay.DstStart, box0.Top));
    int y1 = int(std::min<int64_t>(ay.DstStart + ay.Count, box0.Bottom));
    if (x0 >= x1 || y0 >= y1) return;
    std::vector<int32_t> cols, rows;
    BuildTable(ax, x0, x1, src.Width(), cols);
    BuildTable(ay, y0, y1, src.Height(), rows);
    if (x0 >= x1 || y0 >= y1) return;
    const bool straight = ax.Straight();
    const bool self = &src == &dst;
    if (self && straight && ay.Straight() && !keyed) {
        MoveWithin(dst, clip, {x0, y0, x1, y1}, x0 - cols.front(), y0 - rows.front());
        return;
    }

    // Where the source pixels are read from: the bitmap itself or, for other copies within one
    // bitmap, a copy of the part that is read, taken before anything is written.
    const int sbpp = src.BytesPerPixel();
    const uint8_t* base = src.Bits();
    ptrdiff_t pitch = src.Pitch();
    int colBase = 0;
    int rowBase = 0;
    std::unique_ptr<uint8_t[]> aside;
    if (self) {
        colBase = std::min(cols.front(), cols.back());
        rowBase = std::min(rows.front(), rows.back());
        const int w = std::max(cols.front(), cols.back()) - colBase + 1;
        const int h = std::max(rows.front(), rows.back()) - rowBase + 1;
        pitch = ptrdiff_t(w) * sbpp;
        aside = std::make_unique_for_overwrite<uint8_t[]>(size_t(pitch) * h + 4);
        for (int y = 0; y < h; ++y)
            std::memcpy(aside.get() + y * pitch,
                        src.ScanLine(rowBase + y) + ptrdiff_t(colBase) * sbpp, size_t(pitch));
        std::memset(aside.get() + size_t(pitch) * h, 0, 4);  // slack for word reads
        base = aside.get();
    }
    for (int32_t& c : cols) c = (c - colBase) * sbpp;

    const int dbpp = dst.BytesPerPixel();
    const TPixelKernels& k = TPixelKernels::For(dbpp, sbpp);
    const TColor key = src.TransparentColor;
    const int32_t* offsets = cols.data();
    ForEachSpan({x0, y0, x1, y1}, clip, [&](int y, int l, int r, bool repeat) {
        uint8_t* drow = dst.ScanLine(y) + ptrdiff_t(l) * dbpp;
        const int n = r - l;
        const int row = rows[size_t(y - y0)];
        // A repeated source row under the same pieces is the destination row above, again.
        if (repeat && !keyed && row == rows[size_t(y - 1 - y0)]) {
            std::memcpy(drow, drow - dst.Pitch(), size_t(n) * dbpp);
            return;
        }
        const uint8_t* srow = base + ptrdiff_t(row - rowBase) * pitch;
        const int32_t* off = offsets + (l - x0);
        if (straight) {
            if (keyed) {
                k.KeyCopy(drow, srow + off[0], n, key);
            } else {
                k.Copy(drow, srow + off[0], n);
            }
        } else if (keyed) {
            k.KeyMap(drow, srow, off, n, key);
        } else {
            k.Map(drow, srow, off, n);
        }
    });
}

}  // namespace

TCanvas::TCanvas(TBitmap& target) : target_(target) {}

void TCanvas::FillRect(const TRect& r) {
    const TRect box = r.Intersect(DrawableBox(target_, clip_));
    if (box.IsEmpty()) return;
    const int bpp = target_.BytesPerPixel();
    const TColor c = Brush.Color;
    ForEachSpan(box, clip_, [&](int y, int l, int rr, bool) {
        TPixelKernels::Fill(target_.ScanLine(y) + ptrdiff_t(l) * bpp, rr - l, bpp, c);
    });
}

void TCanvas::Draw(int x, int y, const TBitmap& src) {
    Blit(target_, clip_, x, y, src.Width(), src.Height(), src, 0, 0, src.Width(), src.Height(),
         src.Transparent);
}

void TCanvas::StretchDraw(const TRect& dst, const TBitmap& src) {
    Blit(target_, clip_, dst.Left, dst.Top, dst.Width(), dst.Height(), src, 0, 0, src.Width(),
         src.Height(), src.Transparent);
}

void TCanvas::CopyRect(const TRect& dst, const TBitmap& src, const TRect& srcRect) {
    Blit(target_, clip_, dst.Left, dst.Top, dst.Width(), dst.Height(), src, srcRect.Left,
         srcRect.Top, srcRect.Width(), srcRect.Height(), false);
}

void TCanvas::StretchBlt(int dx, int dy, int dw, int dh, const TBitmap& src, int sx, int sy, int sw,
                         int sh) {
    Blit(target_, clip_, dx, dy, dw, dh, src, sx, sy, sw, sh, false);
}

void TCanvas::SetClipRegion(std::optional<TRegion> region) {
    clip_ = std::move(region);
}

}  // namespace vantor
