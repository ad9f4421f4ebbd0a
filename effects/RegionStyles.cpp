// Dispatch of the region styles to their families by the family of their row. Each family lives
// in its own file so that its geometry can be read and tested on its own. A picture without
// area gets an empty region from the fixed-shape families; the random families still run, since
// their draws from the shared generator are part of what a frame does.
#include "effects/RegionStyles.h"

#include "effects/StyleTable.h"

namespace vantor {

bool IsRegionStyle(int style) {
    const TStyleRow* row = FindStyle(style);
    return row && row->Route() == TStyleRoute::Region;
}

std::optional<TRegion> BuildStyleRegion(int style, const FrameGeometry& g) {
    const TStyleRow* row = FindStyle(style);
    if (!row) return std::nullopt;
    return BuildStyleRegion(*row, g);
}

std::optional<TRegion> BuildStyleRegion(const TStyleRow& row, const FrameGeometry& g) {
    if (row.Family == TStyleFamily::Shred) return ShredStyleRegion(row.Shred, g);
    if (row.Family == TStyleFamily::Speckle) return row.Speckle(g);
    if (row.Route() != TStyleRoute::Region) return std::nullopt;
    if (g.W <= 0 || g.H <= 0) return TRegion();
    switch (row.Family) {
        case TStyleFamily::Bar:
            return BarStyleRegion(row.Bars, g);
        case TStyleFamily::Curve:
        case TStyleFamily::Diagonal:
            return row.Shape(g);
        default:
            return std::nullopt;
    }
}

}  // namespace vantor
