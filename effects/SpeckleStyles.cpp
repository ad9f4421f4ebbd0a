// The draws happen in a fixed order (strip by strip, cell by cell from the farthest in; grid
// point by grid point, column-major) so that a frame composed from a given generator state is
// reproducible. The random squares overlap their neighbours, so instead of collecting thousands
// of overlapping squares the chosen grid points are marked and each row of grid cells is turned
// into merged runs: a cell is covered when one of its four corner points was chosen.
#include "effects/SpeckleStyles.h"

#include "effects/RectCollector.h"
#include "platform/system/Random.h"

#include <algorithm>
#include <vector>

namespace vantor {

namespace {

// `length` is the side the strips run along, `across` the side they are stacked on; add(a0, b0,
// a1, b1) receives a rectangle in (along, across) coordinates.
template <class AddFn>
void AddSpeckles(int extent, int length, int across, int kind, AddFn add) {
    if (kind == 0) return;
    const int E = extent < length ? length / 10 : 0;
    const int f = std::max(E / 20, 2);
    const int n = E / f;
    const int t = ((3 * E) / f) / 4;
    for (int i = 0; i < across; i += f / 2) {
        if (kind == 1) {
            add(length - extent, i, length, i + f);
            for (int k = n; k >= 1; --k) {
                const uint32_t chance = k <= t ? 1 : 0;
                if (Rand(uint32_t(k)) <= chance) {
                    const int a = length - extent - k * f;
                    add(a, i, a + f, i + f);
                }
            }
        } else {
            add(0, i, extent, i + f);
            for (int k = n; k >= 1; --k) {
                const uint32_t chance = k <= t ? 1 : 0;
                if (Rand(uint32_t(k)) <= chance) {
                    const int a = extent + k * f;
                    add(a - f, i, a, i + f);
                }
            }
        }
    }
}

}  // namespace

TRegion SpeckleRegion(int hx, int vy, int W, int vkind, int hkind, int H) {
    TRectCollector rects({0, 0, W, H});
    AddSpeckles(hx, W, H, hkind,
                [&](int a0, int b0, int a1, int b1) { rects.Add(a0, b0, a1, b1); });
    AddSpeckles(vy, H, W, vkind,
                [&](int a0, int b0, int a1, int b1) { rects.Add(b0, a0, b1, a1); });
    return rects.Build();
}

std::optional<TRegion> SquaresRegion(int W, int H, int p) {
    const int d = std::max(std::min(W, H) / 50 + p / 10, 1);
    const int nx = W > 0 ? (W + d - 1) / d : 0;  // grid points x = 0, d, .. < W
    const int ny = H > 0 ? (H + d - 1) / d : 0;
    // chosen[gx * ny + gy]; the draws run over x outside, y inside.
    std::vector<uint8_t> chosen(size_t(nx) * size_t(ny));
    bool any = false;
    for (int gx = 0; gx < nx; ++gx)
        for (int gy = 0; gy < ny; ++gy)
            if (Rand(100) < uint32_t(std::max(p, 0))) {
                chosen[size_t(gx) * ny + gy] = 1;
                any = true;
            }
    if (!any) return std::nullopt;

    // The square of point (gx, gy) covers the cells [gx - 1, gx] x [gy - 1, gy] (cell c spans
    // c * d .. (c + 1) * d), so cell (cx, cy) is covered when a point at cx or cx + 1 and cy
    // or cy + 1 was chosen. Cells from -1 on are seen; the collector clips to the picture.
    auto pointAt = [&](int gx, int gy) {
        return gx >= 0 && gx < nx && gy >= 0 && gy < ny && chosen[size_t(gx) * ny + gy];
    };
    TRectCollector rects({0, 0, W, H});
    std::vector<uint8_t> rowCovered(size_t(nx) + 1);
    for (int cy = -1; cy < ny; ++cy) {
        // Covered cells of this row, from the points of grid rows cy and cy + 1.
        for (int cx = -1; cx < nx; ++cx)
            rowCovered[size_t(cx + 1)] = pointAt(cx, cy) || pointAt(cx + 1, cy) ||
                                         pointAt(cx, cy + 1) || pointAt(cx + 1, cy + 1);
        for (int cx = -1; cx < nx;) {
            if (!rowCovered[size_t(cx + 1)]) {
                ++cx;
                continue;
            }
            const int start = cx;
            while (cx < nx && rowCovered[size_t(cx + 1)]) ++cx;
            rects.Add(start * d, cy * d, cx * d, (cy + 1) * d);
        }
    }
    return rects.Build();
}

std::optional<TRegion> SpeckleFromRight(const FrameGeometry& g) {
    return SpeckleRegion(g.X, g.Y, g.W, 0, 1, g.H);
}

std::optional<TRegion> SpeckleFromLeft(const FrameGeometry& g) {
    return SpeckleRegion(g.X, g.Y, g.W, 0, 2, g.H);
}

std::optional<TRegion> SpeckleFromBottom(const FrameGeometry& g) {
    return SpeckleRegion(g.X, g.Y, g.W, 1, 0, g.H);
}

std::optional<TRegion> SpeckleFromTop(const FrameGeometry& g) {
    return SpeckleRegion(g.X, g.Y, g.W, 2, 0, g.H);
}

std::optional<TRegion> RandomSquares(const FrameGeometry& g) {
    return SquaresRegion(g.W, g.H, g.Progress);
}

}  // namespace vantor
