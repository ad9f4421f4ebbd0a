// Region operations. A region is canonical (see RegionBuilder.h), so equality is a plain member
// comparison. Union, intersection, exclusive-or and subtraction share one band walker: it cuts
// the two band lists at every band edge of either, hands each stretch where both have spans to
// the operation's own overlap step (a merge of two sorted span lists), and copies or drops the
// stretches where only one has spans as the operation says. Shapes (rounded rectangles,
// polygons, many rectangles) are rasterised straight into bands, never built by unions.
#include "platform/graphics/Region.h"

#include "platform/graphics/PolygonRasterizer.h"
#include "platform/graphics/RegionBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vantor {

namespace {

using Span = TRegion::Span;
using Band = TRegion::Band;
using SpanList = std::vector<Span>;

// Appends [l, r) to a sorted list, joining it to the last span when they overlap or touch.
inline void AppendJoined(SpanList& out, int l, int r) {
    if (!out.empty() && l <= out.back().Right) {
        out.back().Right = std::max(out.back().Right, r);
    } else {
        out.push_back({l, r});
    }
}

void UnionSpans(const Span* a, int na, const Span* b, int nb, SpanList& out) {
    int i = 0, j = 0;
    while (i < na || j < nb) {
        const Span& s = (j >= nb || (i < na && a[i].Left <= b[j].Left)) ? a[i++] : b[j++];
        AppendJoined(out, s.Left, s.Right);
    }
}

void IntersectSpans(const Span* a, int na, const Span* b, int nb, SpanList& out) {
    int i = 0, j = 0;
    while (i < na && j < nb) {
        const int l = std::max(a[i].Left, b[j].Left);
        const int r = std::min(a[i].Right, b[j].Right);
        if (l < r) out.push_back({l, r});
        if (a[i].Right < b[j].Right) {
            ++i;
        } else {
            ++j;
        }
    }
}

void SubtractSpans(const Span* a, int na, const Span* b, int nb, SpanList& out) {
    int j = 0;
    for (int i = 0; i < na; ++i) {
        int l = a[i].Left;
        const int r = a[i].Right;
        while (j < nb && b[j].Right <= l) ++j;
        int k = j;
        while (k < nb && b[k].Left < r) {
            if (b[k].Left > l) out.push_back({l, b[k].Left});
            l = std::max(l, b[k].Right);
            if (b[k].Right > r) break;
            ++k;
        }
        if (l < r) out.push_back({l, r});
    }
}

// Exclusive-or: walks the edges of both lists in order; a pixel is in the result when it lies
// inside exactly one list. All edges at one x are taken before the state is looked at.
void XorSpans(const Span* a, int na, const Span* b, int nb, SpanList& out) {
    int i = 0, j = 0;  // edge indices: edge 2k is span k's left, 2k + 1 its right
    const int ea = 2 * na, eb = 2 * nb;
    auto edgeA = [&](int e) { return e & 1 ? a[e >> 1].Right : a[e >> 1].Left; };
    auto edgeB = [&](int e) { return e & 1 ? b[e >> 1].Right : b[e >> 1].Left; };
    bool inside = false;
    int start = 0;
    while (i < ea || j < eb) {
        const int x = std::min(i < ea ? edgeA(i) : INT_MAX, j < eb ? edgeB(j) : INT_MAX);
        while (i < ea && edgeA(i) == x) ++i;
        while (j < eb && edgeB(j) == x) ++j;
        const bool now = bool(i & 1) != bool(j & 1);
        if (now && !inside) start = x;
        if (!now && inside && start < x) AppendJoined(out, start, x);
        inside = now;
    }
}

using OverlapStep = void (*)(const Span*, int, const Span*, int, SpanList&);

// The shared band walker. keepA / keepB say whether rows where only that operand has spans
// appear in the result.
TRegion Combine(const TRegion& ra, const TRegion& rb, OverlapStep overlap, bool keepA, bool keepB) {
    const auto& ba = ra.Bands();
    const auto& bb = rb.Bands();
    const Span* sa = ra.Spans().data();
    const Span* sb = rb.Spans().data();
    TRegionBuilder out;
    out.Reserve(ba.size() + bb.size(), ra.Spans().size() + rb.Spans().size());
    SpanList scratch;
    size_t ia = 0, ib = 0;
    int y = INT_MIN;
    while (ia < ba.size() && ib < bb.size()) {
        const Band& A = ba[ia];
        const Band& B = bb[ib];
        const int aTop = std::max(A.Top, y);
        const int bTop = std::max(B.Top, y);
        if (aTop < bTop) {
            const int bottom = std::min(A.Bottom, bTop);
            if (keepA) out.AddBand(aTop, bottom, sa + A.FirstSpan, A.SpanCount);
            y = bottom;
        } else if (bTop < aTop) {
            const int bottom = std::min(B.Bottom, aTop);
            if (keepB) out.AddBand(bTop, bottom, sb + B.FirstSpan, B.SpanCount);
            y = bottom;
        } else {
            const int bottom = std::min(A.Bottom, B.Bottom);
            scratch.clear();
            overlap(sa + A.FirstSpan, A.SpanCount, sb + B.FirstSpan, B.SpanCount, scratch);
            out.AddBand(aTop, bottom, scratch);
            y = bottom;
        }
        if (A.Bottom <= y) ++ia;
        if (B.Bottom <= y) ++ib;
    }
    for (; keepA && ia < ba.size(); ++ia) {
        const Band& A = ba[ia];
        out.AddBand(std::max(A.Top, y), A.Bottom, sa + A.FirstSpan, A.SpanCount);
    }
    for (; keepB && ib < bb.size(); ++ib) {
        const Band& B = bb[ib];
        out.AddBand(std::max(B.Top, y), B.Bottom, sb + B.FirstSpan, B.SpanCount);
    }
    return out.Finish();
}

}  // namespace

TRegion TRegion::FromRect(const TRect& r) {
    TRegionBuilder out;
    if (!r.IsEmpty()) {
        const Span s{r.Left, r.Right};
        out.AddBand(r.Top, r.Bottom, &s, 1);
    }
    return out.Finish();
}

TRegion TRegion::FromRoundRect(int x1, int y1, int x2, int y2, int ew, int eh) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int64_t w = int64_t(x2) - x1;
    const int64_t h = int64_t(y2) - y1;
    ew = int(std::min<int64_t>(std::llabs(ew), w));
    eh = int(std::min<int64_t>(std::llabs(eh), h));
    if (w <= 0 || h <= 0) return TRegion();
    if (ew < 2 || eh < 2) return FromRect({x1, y1, x2, y2});
    // Row i from the top (and its mirror from the bottom) is inset by the distance at which the
    // corner ellipse passes the row's pixel centre, rounded to pixel centres; the same inset on
    // both sides and in both halves keeps the shape symmetric.
    const double a = ew / 2.0;
    const double b = eh / 2.0;
    const int cornerRows = (eh + 1) / 2;
    std::vector<int> inset(size_t(cornerRows), 0);
    for (int i = 0; i < cornerRows; ++i) {
        const double dy = b - (i + 0.5);
        if (dy <= 0) continue;
        const double t = 1.0 - (dy * dy) / (b * b);
        const double dx = a * std::sqrt(std::max(0.0, t));
        inset[size_t(i)] = int(std::ceil(a - dx - 0.5));
    }
    TRegionBuilder out;
    auto addRow = [&](int top, int bottom, int in) {
        if (2 * int64_t(in) >= w) return;
        const Span s{x1 + in, x2 - in};
        out.AddBand(top, bottom, &s, 1);
    };
    const int topRows = int(std::min<int64_t>(cornerRows, h / 2));
    for (int i = 0; i < topRows; ++i) addRow(y1 + i, y1 + i + 1, inset[size_t(i)]);
    addRow(y1 + topRows, y2 - topRows, 0);
    for (int i = topRows - 1; i >= 0; --i) addRow(y2 - 1 - i, y2 - i, inset[size_t(i)]);
    return out.Finish();
}

TRegion TRegion::FromPolygon(const TPoint* points, int count) {
    if (points == nullptr || count < 3) return TRegion();
    return TPolygonRasterizer(points, count).Rasterize();
}

TRegion TRegion::FromRects(const std::vector<TRect>& rects) {
    // Sweep downwards. Between one event row (a top or bottom edge) and the next, the set of
    // rectangles that cover the rows does not change; it is kept sorted by left edge, so each
    // stretch's spans come from one merging pass over it, and the same pass finds the next
    // bottom edge.
    std::vector<TRect> live;
    live.reserve(rects.size());
    for (const TRect& r : rects)
        if (!r.IsEmpty()) live.push_back(r);
    if (live.empty()) return TRegion();
    std::sort(live.begin(), live.end(),
              [](const TRect& p, const TRect& q) { return p.Top < q.Top; });

    TRegionBuilder out;
    std::vector<TRect> active;  // sorted by Left
    SpanList spans;
    size_t next = 0;
    int y = live.front().Top;
    while (next < live.size() || !active.empty()) {
        if (active.empty()) y = std::max(y, live[next].Top);
        for (; next < live.size() && live[next].Top <= y; ++next) {
            const TRect& r = live[next];
            auto at = std::upper_bound(active.begin(), active.end(), r.Left,
                                       [](int left, const TRect& q) { return left < q.Left; });
            active.insert(at, r);
        }
        int bottom = next < live.size() ? live[next].Top : INT_MAX;
        spans.clear();
        size_t kept = 0;
        for (size_t i = 0; i < active.size(); ++i) {
            const TRect& r = active[i];
            if (r.Bottom <= y) continue;
            bottom = std::min(bottom, r.Bottom);
            AppendJoined(spans, r.Left, r.Right);
            active[kept++] = r;
        }
        active.resize(kept);
        if (kept == 0) continue;
        out.AddBand(y, bottom, spans);
        y = bottom;
    }
    return out.Finish();
}

TRegion TRegion::Union(const TRegion& other) const {
    return Combine(*this, other, UnionSpans, true, true);
}

TRegion TRegion::Intersect(const TRegion& other) const {
    return Combine(*this, other, IntersectSpans, false, false);
}

TRegion TRegion::Xor(const TRegion& other) const {
    return Combine(*this, other, XorSpans, true, true);
}

TRegion TRegion::Subtract(const TRegion& other) const {
    return Combine(*this, other, SubtractSpans, true, false);
}

bool TRegion::Contains(int x, int y) const {
    if (bands_.empty() || x < extents_.Left || x >= extents_.Right || y < extents_.Top ||
        y >= extents_.Bottom)
        return false;
    auto band = std::upper_bound(bands_.begin(), bands_.end(), y,
                                 [](int v, const Band& b) { return v < b.Bottom; });
    if (band == bands_.end() || band->Top > y) return false;
    const Span* first = spans_.data() + band->FirstSpan;
    const Span* last = first + band->SpanCount;
    const Span* s =
        std::upper_bound(first, last, x, [](int v, const Span& sp) { return v < sp.Right; });
    return s != last && s->Left <= x;
}

TRegion TRegion::Offset(int dx, int dy) const {
    TRegion out = *this;
    if (out.bands_.empty()) return out;
    for (Band& b : out.bands_) {
        b.Top += dy;
        b.Bottom += dy;
    }
    for (Span& s : out.spans_) {
        s.Left += dx;
        s.Right += dx;
    }
    out.extents_ = extents_.Offset(dx, dy);
    return out;
}

bool operator==(const TRegion& a, const TRegion& b) {
    if (a.bands_.size() != b.bands_.size() || a.spans_.size() != b.spans_.size()) return false;
    for (size_t i = 0; i < a.bands_.size(); ++i) {
        const TRegion::Band& p = a.bands_[i];
        const TRegion::Band& q = b.bands_[i];
        if (p.Top != q.Top || p.Bottom != q.Bottom || p.SpanCount != q.SpanCount) return false;
        if (!std::equal(a.spans_.begin() + p.FirstSpan,
                        a.spans_.begin() + p.FirstSpan + p.SpanCount,
                        b.spans_.begin() + q.FirstSpan))
            return false;
    }
    return true;
}

}  // namespace vantor
