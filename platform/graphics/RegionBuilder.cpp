// Band appending with coalescing; see RegionBuilder.h.
#include "platform/graphics/RegionBuilder.h"

#include <algorithm>
#include <climits>

namespace vantor {

void TRegionBuilder::Reserve(size_t bands, size_t spans) {
    region_.bands_.reserve(bands);
    region_.spans_.reserve(spans);
}

void TRegionBuilder::AddBand(int top, int bottom, const TRegion::Span* spans, int count) {
    if (count <= 0 || bottom <= top) return;
    auto& bands = region_.bands_;
    auto& all = region_.spans_;
    if (!bands.empty()) {
        TRegion::Band& last = bands.back();
        // When the new band starts exactly where the last one ends and has the same spans, the
        // last band is stretched instead: rows 0..2 and 2..5, both with span [1,4), become one
        // band 0..5.
        if (last.Bottom == top && last.SpanCount == count &&
            std::equal(spans, spans + count, all.begin() + last.FirstSpan)) {
            last.Bottom = bottom;
            return;
        }
    }
    // FirstSpan is the span count before appending, so each band's spans lie contiguous and in
    // band order.
    bands.push_back({top, bottom, int(all.size()), count});
    all.insert(all.end(), spans, spans + count);
}

TRegion TRegionBuilder::Finish() {
    TRegion out = std::move(region_);
    // The builder is reset, so it can be reused.
    region_ = TRegion();
    if (out.bands_.empty()) {
        out.spans_.clear();
        // An empty region always gets the default extents.
        out.extents_ = TRect{};
        return out;
    }
    int left = INT_MAX;
    int right = INT_MIN;
    for (const TRegion::Band& b : out.bands_) {
        // Spans within a band are sorted, so the first gives the band's leftmost x and the last
        // its rightmost.
        left = std::min(left, out.spans_[b.FirstSpan].Left);
        right = std::max(right, out.spans_[b.FirstSpan + b.SpanCount - 1].Right);
    }
    out.extents_ = TRect{left, out.bands_.front().Top, right, out.bands_.back().Bottom};
    return out;
}

}  // namespace vantor
