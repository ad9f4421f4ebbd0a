// Up to four triangles are joined by plain unions; the hundred equal triangles of the triangular
// shred are rasterised once and their spans, moved to every cell, merged in a single pass.
#include "effects/DiagonalStyles.h"

#include "effects/RectCollector.h"

namespace vantor {

TRegion TriangleRegion(int x0, int y0, int x1, int y1, int x2, int y2) {
    const TPoint points[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
    return TRegion::FromPolygon(points, 3);
}

bool IsDiagonalStyle(int style) {
    return style >= 110 && style <= 117;
}

namespace {

// Style 117: a 10 x 10 grid of cells, in each a right triangle growing from the cell's top-left
// corner with legs a and b.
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

}  // namespace

TRegion DiagonalStyleRegion(int style, const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    const int w2 = Half(W), h2 = Half(H);
    switch (style) {
        case 110:
            return TriangleRegion(0, 0, 2 * X, 0, 0, 2 * Y);
        case 111:
            return TriangleRegion(W, 0, W - 2 * X, 0, W, 2 * Y);
        case 112:
            return TriangleRegion(0, H, 2 * X, H, 0, H - 2 * Y);
        case 113:
            return TriangleRegion(W, H, W - 2 * X, H, W, H - 2 * Y);
        case 114:
            return TriangleRegion(0, H, 0, 0, X, H).Union(TriangleRegion(W, H, W, 0, W - X, 0));
        case 115:
            return TriangleRegion(W, 0, 0, 0, W, Y).Union(TriangleRegion(W, H, 0, H, 0, H - Y));
        case 116:
            return TriangleRegion(w2, h2, 0, H, 0, H - Y)
                .Union(TriangleRegion(0, 0, X, 0, w2, h2))
                .Union(TriangleRegion(W - X, H, w2, h2, W, H))
                .Union(TriangleRegion(w2, h2, W, 0, W, Y));
        case 117:
            return TriangularShred(g);
        default:
            return TRegion();
    }
}

}  // namespace vantor
