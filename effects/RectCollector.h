// TRectCollector gathers the many small rectangles of a style's region, clipped to the picture
// and with empty ones dropped, and turns them into one region in a single sort-and-merge pass
// (TRegion::FromRects). Building such regions by pairwise unions would cost a walk of the whole
// region per rectangle; the random styles make thousands of rectangles per frame.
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

    // Adds every band-span rectangle of a region (a polygon or a rounded rectangle, say).
    void Add(const TRegion& region) {
        region.ForEachRect([this](const TRect& r) { Add(r); });
    }

    bool Empty() const { return rects_.empty(); }
    size_t Count() const { return rects_.size(); }

    TRegion Build() const { return TRegion::FromRects(rects_); }

  private:
    TRect bounds_;
    std::vector<TRect> rects_;
};

}  // namespace vantor
