// TRectCollector gathers the many small rectangles of a style's region, clipped to the picture
// and with empty ones dropped, and turns them into one region by sorting and merging: the
// distinct top and bottom edges cut the picture into bands, every rectangle is split at the
// edges it spans, the pieces are sorted by band and left edge, and each band's pieces are
// merged into disjoint spans. The result reaches TRegion::FromRects already banded, sorted and
// disjoint, which it takes in one pass. Pairwise unions would walk the whole region once per
// rectangle; the random styles make thousands of rectangles per frame.
#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Region.h"

#include <vector>

namespace vantor {

class TRectCollector {
  public:
    explicit TRectCollector(const TRect& bounds) : bounds_(bounds) {}

    void Add(int left, int top, int right, int bottom) {
        const TRect r = TRect{left, top, right, bottom}.Intersect(bounds_);
        if (!r.IsEmpty()) rects_.push_back(r);
    }
    void Add(const TRect& r) { Add(r.Left, r.Top, r.Right, r.Bottom); }

    // Adds every band-span rectangle of a region moved by (dx, dy).
    void Add(const TRegion& region, int dx = 0, int dy = 0) {
        region.ForEachRect([&](const TRect& r) { Add(r.Offset(dx, dy)); });
    }

    bool Empty() const { return rects_.empty(); }
    size_t Count() const { return rects_.size(); }

    TRegion Build() const;

  private:
    TRect bounds_;
    std::vector<TRect> rects_;
};

}  // namespace vantor
