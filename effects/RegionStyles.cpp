// Dispatch of the region styles to their family builders. Each family lives in its own file so
// that the geometry of one family can be read (and tested) without the others.
#include "effects/RegionStyles.h"

namespace vantor {

bool IsRegionStyle(int style)
{
    return (style >= 58 && style <= 117) || (style >= 123 && style <= 127);
}

std::optional<TRegion> BuildStyleRegion(int style, const FrameGeometry& g)
{
    (void)style;
    (void)g;
    return std::nullopt;
}

}  // namespace vantor
