// TPolygonRasterizer: turns a closed polygon into region bands by the nonzero-winding rule,
// sampling every pixel at its centre. Edge crossings are found with 64-bit integer arithmetic,
// so a pixel centre that lies exactly on an edge is decided the same way every time (inside on
// a left edge, outside on a right one) and the result never depends on rounding.
#pragma once

#include "platform/graphics/Region.h"

#include <vector>

namespace vantor {

class TPolygonRasterizer {
  public:
    TPolygonRasterizer(const TPoint* points, int count);
    TRegion Rasterize();

  private:
    struct Edge {
        int Y0, Y1;               // rows Y0..Y1-1 cross this edge (Y0 < Y1)
        int64_t X0, Y0p, Dx, Dy;  // the edge from (X0, Y0p) with direction (Dx, Dy), Dy > 0
        int Winding;              // +1 downwards, -1 upwards
    };
    std::vector<Edge> edges_;
};

}  // namespace vantor
