// Dispatch of the region styles to their families. Each family lives in its own file so that
// its geometry can be read and tested on its own. A picture without area gets an empty region
// from the fixed-shape families; the random families still run, since their draws from the
// shared generator are part of what a frame does.
#include "effects/RegionStyles.h"

#include "effects/BarStyles.h"
#include "effects/CurveStyles.h"
#include "effects/DiagonalStyles.h"
#include "effects/ShredStyles.h"
#include "effects/SpeckleStyles.h"

namespace vantor {

bool IsRegionStyle(int style) {
    return (style >= 58 && style <= 117) || (style >= 123 && style <= 127);
}

std::optional<TRegion> BuildStyleRegion(int style, const FrameGeometry& g) {
    if (IsShredStyle(style)) return ShredStyleRegion(style, g);
    if (IsSpeckleStyle(style)) return SpeckleStyleRegion(style, g);
    if (!IsRegionStyle(style)) return std::nullopt;
    if (g.W <= 0 || g.H <= 0) return TRegion();
    if (IsBarStyle(style)) return BarStyleRegion(style, g);
    if (IsCurveStyle(style)) return CurveStyleRegion(style, g);
    if (IsDiagonalStyle(style)) return DiagonalStyleRegion(style, g);
    return std::nullopt;
}

}  // namespace vantor
