// TRegionBuilder: the one place that appends bands to a region. Every region operation produces
// its bands top to bottom, so keeping the representation canonical (no empty bands, vertically
// adjacent bands with equal spans joined into one) is done here, once, as bands arrive. Two
// canonical regions of the same pixels are then equal member by member.
#pragma once

#include "platform/graphics/Region.h"

#include <vector>

namespace vantor {

class TRegionBuilder {
  public:
    // Appends the rows top..bottom-1 with the given spans, which must be sorted, non-empty and
    // neither overlap nor touch. top must not lie above the previous band's bottom.
    void AddBand(int top, int bottom, const TRegion::Span* spans, int count);
    void AddBand(int top, int bottom, const std::vector<TRegion::Span>& spans) {
        AddBand(top, bottom, spans.data(), int(spans.size()));
    }
    void Reserve(size_t bands, size_t spans);
    TRegion Finish();

  private:
    TRegion region_;
};

}  // namespace vantor
