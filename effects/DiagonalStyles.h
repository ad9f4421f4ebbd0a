// The diagonal, diagonal-sweep, starburst and triangular-shred styles: regions made of filled
// triangles whose corners move with the extents X and Y.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

namespace vantor {

// The triangle (x0, y0), (x1, y1), (x2, y2), filled by the nonzero-winding rule.
TRegion TriangleRegion(int x0, int y0, int x1, int y1, int x2, int y2);

TRegion RevealDiagonalFromTopLeft(const FrameGeometry& g);
TRegion RevealDiagonalFromTopRight(const FrameGeometry& g);
TRegion RevealDiagonalFromBottomLeft(const FrameGeometry& g);
TRegion RevealDiagonalFromBottomRight(const FrameGeometry& g);
TRegion DiagonalSweepAnticlockwise(const FrameGeometry& g);
TRegion DiagonalSweepClockwise(const FrameGeometry& g);
TRegion StarburstClockwise(const FrameGeometry& g);
TRegion TriangularShred(const FrameGeometry& g);

}  // namespace vantor
