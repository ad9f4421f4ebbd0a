// TRegion: a set of pixels kept as y-sorted bands, each band a sorted list of disjoint x-spans,
// with an extents box. Union, intersection, exclusive-or and subtraction walk two band lists once.
// Rounded rectangles and polygons are rasterised into spans when built. Many rectangles are
// joined by sorting and merging (FromRects), never by repeated pairwise unions.
#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <vector>

namespace vantor {

class TRegion {
public:
    struct Span {
        int Left;
        int Right;  // exclusive
        friend bool operator==(const Span&, const Span&) = default;
    };
    struct Band {
        int Top;
        int Bottom;      // exclusive
        int FirstSpan;   // index into Spans()
        int SpanCount;
    };

    TRegion() = default;  // empty

    static TRegion FromRect(const TRect& r);
    // The rectangle (x1, y1, x2, y2) with its corners rounded by quarters of an ellipse ew wide
    // and eh high; an ellipse wider than the rectangle is narrowed to it, one higher is lowered.
    static TRegion FromRoundRect(int x1, int y1, int x2, int y2, int ew, int eh);
    // Filled by the nonzero-winding rule; points that span no area give an empty region.
    static TRegion FromPolygon(const TPoint* points, int count);
    // The union of many rectangles, built by sorting and merging.
    static TRegion FromRects(const std::vector<TRect>& rects);

    TRegion Union(const TRegion& other) const;
    TRegion Intersect(const TRegion& other) const;
    TRegion Xor(const TRegion& other) const;
    TRegion Subtract(const TRegion& other) const;

    bool IsEmpty() const { return bands_.empty(); }
    TRect Extents() const { return extents_; }
    bool Contains(int x, int y) const;
    TRegion Offset(int dx, int dy) const;

    const std::vector<Band>& Bands() const { return bands_; }
    const std::vector<Span>& Spans() const { return spans_; }

    // Calls f(const TRect&) for every band-span rectangle, top to bottom, left to right.
    template <class F>
    void ForEachRect(F&& f) const {
        for (const Band& b : bands_)
            for (int i = 0; i < b.SpanCount; ++i) {
                const Span& s = spans_[b.FirstSpan + i];
                f(TRect{s.Left, b.Top, s.Right, b.Bottom});
            }
    }

    friend bool operator==(const TRegion& a, const TRegion& b);

private:
    friend class TRegionBuilder;

    std::vector<Band> bands_;
    std::vector<Span> spans_;
    TRect extents_{};
};

}  // namespace vantor
