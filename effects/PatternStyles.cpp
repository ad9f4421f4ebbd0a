// The rectangular shred's rectangles sit on a regular grid, so their union is the set of
// columns they span crossed with the set of rows they span: two one-dimensional interval lists
// intersected once, however many grid points there are. The sweeps and rotations are single
// polygons, their corners computed in double precision and rounded to nearest, ties to even.
#include "effects/PatternStyles.h"

#include "effects/FrameGeometry.h"
#include "effects/RectCollector.h"
#include "effects/RegionDraw.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace vantor {

namespace {

// std::nearbyint rounds in the current floating-point rounding mode, which by default is to
// nearest with ties to even.
int Nearest(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// ceiling(sqrt(v)) for v >= 0, exact on integers.
int CeilSqrt(int64_t v) {
    // The double estimate may be off by one either way for large v; the two loops correct it. For
    // v = 10: sqrt gives 3.16, so r = 3; 9 < 10 raises it to 4, and 3 * 3 >= 10 fails, so the
    // result is 4.
    int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r < v) ++r;
    while (r > 0 && (r - 1) * (r - 1) >= v) --r;
    return static_cast<int>(r);
}

constexpr double kPi = std::numbers::pi;

}  // namespace

TRegion FanRegion(int cx, int cy, int r, int count, double startAngle, double endAngle) {
    // Fewer than two rim points give a polygon of at most two points, which has no area.
    if (count < 2) return TRegion();
    const double delta = (endAngle - startAngle) / count;
    std::vector<TPoint> points;
    points.reserve(size_t(count) + 1);
    points.push_back({cx, cy});
    for (int k = 1; k <= count; ++k) {
        // Point k sits at (k - 1) * delta, so the last rim point stops one delta short of
        // endAngle.
        const double theta = startAngle + (k - 1) * delta;
        points.push_back({cx + Nearest(r * std::cos(theta)), cy + Nearest(r * std::sin(theta))});
    }
    return TRegion::FromPolygon(points.data(), int(points.size()));
}

void RotatePoints(TPoint* points, int count, int cx, int cy, double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    for (int i = 0; i < count; ++i) {
        const double dx = points[i].X - cx, dy = points[i].Y - cy;
        // Standard rotation about (cx, cy); each coordinate is rounded once from the original
        // offset, so rounding does not build up.
        points[i].X = Nearest(dx * c - dy * s) + cx;
        points[i].Y = Nearest(dx * s + dy * c) + cy;
    }
}

TRegion RectangularShredRegion(int W, int H, int X, int Y, int S) {
    // An S of zero or below counts as 1, so the divisions below never divide by zero.
    if (S <= 0) S = 1;
    // a and b are the half extents of each grid rectangle; either is zero while X or Y is below S,
    // which leaves the region empty.
    const int a = X / S, b = Y / S;
    if (a <= 0 || b <= 0 || W <= 0 || H <= 0) return TRegion();
    // n grid cells per side. For S = 6: n = 3 and cw = W / 3, giving 4 column lines at 0, cw, 2cw
    // and 3cw.
    const int n = S > 1 ? S / 2 : S;
    const int cw = W / n, ch = H / n;
    // Grid lines from n down to 0, as the rectangles are laid; only those reaching the picture.
    TRectCollector cols({0, 0, W, H}), rows({0, 0, W, H});
    for (int col = n; col >= 0; --col) {
        const int x = col * cw;
        if (x - a < W) cols.Add(x - a, 0, x + a, H);
    }
    for (int row = n; row >= 0; --row) {
        const int y = row * ch;
        if (y - b < H) rows.Add(0, y - b, W, y + b);
    }
    // Each column strip [x - a, x + a) crossed with each row strip [y - b, y + b) is one grid
    // rectangle, so this one intersection is their union.
    return cols.Build().Intersect(rows.Build());
}

void RectangularShred(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (g.W <= 0 || g.H <= 0) return;
    DrawPictureThroughRegion(Screen, Picture, RectangularShredRegion(g.W, g.H, g.X, g.Y, g.S));
}

namespace {

void Sweep(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress,
           double direction) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (g.W <= 0 || g.H <= 0) return;
    const int w2 = Half(g.W), h2 = Half(g.H);
    // The radius reaches the picture's corners, so a full fan covers it all. For w2 = 3 and h2 = 4
    // it is 5.
    const int r = CeilSqrt(int64_t(w2) * w2 + int64_t(h2) * h2);
    const double start = -kPi / 2;
    // Progress * pi / 50 is a whole turn at progress 100; direction picks the sense of the turn.
    const double end = -kPi / 2 + direction * (Progress * kPi / 50);
    // One rim point per percent of progress, so progress below 2 draws nothing.
    DrawPictureThroughRegion(Screen, Picture, FanRegion(w2, h2, r, Progress, start, end));
}

void Rotate(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress, bool star) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (g.W <= 0 || g.H <= 0) return;
    const int w2 = Half(g.W), h2 = Half(g.H), a = Half(g.X), b = Half(g.Y);
    const int X = g.X, Y = g.Y;
    TPoint rect[4] = {{w2 - a, h2 - b}, {w2 + a, h2 - b}, {w2 + a, h2 + b}, {w2 - a, h2 + b}};
    // The star's tips reach twice the full extents from the centre, while its inner corners are
    // the rectangle's corners.
    TPoint starPoints[8] = {{w2 - 2 * X, h2}, {w2 - a, h2 - b}, {w2, h2 - 2 * Y}, {w2 + a, h2 - b},
                            {w2 + 2 * X, h2}, {w2 + a, h2 + b}, {w2, h2 + 2 * Y}, {w2 - a, h2 + b}};
    TPoint* points = star ? starPoints : rect;
    const int count = star ? 8 : 4;
    RotatePoints(points, count, w2, h2, Progress * kPi / 50);
    DrawPictureThroughRegion(Screen, Picture, TRegion::FromPolygon(points, count));
}

}  // namespace

void SweepClockwise(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Sweep(Screen, Picture, R, Step, Progress, 1.0);
}
void SweepAnticlockwise(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Sweep(Screen, Picture, R, Step, Progress, -1.0);
}
void RotationalRectangle(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step,
                         int Progress) {
    Rotate(Screen, Picture, R, Step, Progress, false);
}
void RotationalStar(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Rotate(Screen, Picture, R, Step, Progress, true);
}

}  // namespace vantor
