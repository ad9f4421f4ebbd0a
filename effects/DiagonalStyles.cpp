// Up to four triangles are joined by plain unions; the hundred equal triangles of the triangular
// shred are rasterised once and their spans, moved to every cell, merged in a single pass.
#include "effects/DiagonalStyles.h"

#include "effects/RectCollector.h"

namespace vantor {

TRegion TriangleRegion(int x0, int y0, int x1, int y1, int x2, int y2) {
    const TPoint points[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
    return TRegion::FromPolygon(points, 3);
}

TRegion RevealDiagonalFromTopLeft(const FrameGeometry& g) {
    return TriangleRegion(0, 0, 2 * g.X, 0, 0, 2 * g.Y);
}

TRegion RevealDiagonalFromTopRight(const FrameGeometry& g) {
    const int W = g.W, X = g.X, Y = g.Y;
    return TriangleRegion(W, 0, W - 2 * X, 0, W, 2 * Y);
}

TRegion RevealDiagonalFromBottomLeft(const FrameGeometry& g) {
    const int H = g.H, X = g.X, Y = g.Y;
    return TriangleRegion(0, H, 2 * X, H, 0, H - 2 * Y);
}

TRegion RevealDiagonalFromBottomRight(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    return TriangleRegion(W, H, W - 2 * X, H, W, H - 2 * Y);
}

TRegion DiagonalSweepAnticlockwise(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X;
    return TriangleRegion(0, H, 0, 0, X, H).Union(TriangleRegion(W, H, W, 0, W - X, 0));
}

TRegion DiagonalSweepClockwise(const FrameGeometry& g) {
    const int W = g.W, H = g.H, Y = g.Y;
    return TriangleRegion(W, 0, 0, 0, W, Y).Union(TriangleRegion(W, H, 0, H, 0, H - Y));
}

TRegion StarburstClockwise(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y, w2 = Half(W), h2 = Half(H);
    return TriangleRegion(w2, h2, 0, H, 0, H - Y)
        .Union(TriangleRegion(0, 0, X, 0, w2, h2))
        .Union(TriangleRegion(W - X, H, w2, h2, W, H))
        .Union(TriangleRegion(w2, h2, W, 0, W, Y));
}

// A 10 x 10 grid of cells, in each a right triangle growing from the cell's top-left corner with
// legs a and b.
TRegion TriangularShred(const FrameGeometry& g) {
    const int a = g.X / 5;
    const int b = MulDiv(a, g.H, g.W);
    // Every triangle is the same one moved to its cell's corner: rasterise it once.
    const TRegion shape = TriangleRegion(0, 0, a, 0, 0, b);
    TRectCollector rects({0, 0, g.W, g.H});
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 9; ++c) rects.Add(shape, (c * g.W) / 10, (r * g.H) / 10);
    return rects.Build();
}

}  // namespace vantor
