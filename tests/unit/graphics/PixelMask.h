// A per-pixel reference for region tests: a boolean grid over a window, filled by testing every
// pixel centre directly against a shape, with no bands or spans involved.
#pragma once

#include "platform/graphics/Region.h"

#include <cmath>
#include <functional>
#include <vector>

namespace vantor::test {

struct PixelMask {
    TRect Window;
    std::vector<char> Bits;

    explicit PixelMask(const TRect& window)
        : Window(window), Bits(size_t(window.Width()) * window.Height(), 0) {}

    char& At(int x, int y) {
        return Bits[size_t(y - Window.Top) * Window.Width() + (x - Window.Left)];
    }
    char At(int x, int y) const {
        return Bits[size_t(y - Window.Top) * Window.Width() + (x - Window.Left)];
    }
    template <class F>
    static PixelMask From(const TRect& window, F&& inside) {
        PixelMask m(window);
        for (int y = window.Top; y < window.Bottom; ++y)
            for (int x = window.Left; x < window.Right; ++x) m.At(x, y) = inside(x, y) ? 1 : 0;
        return m;
    }
    static PixelMask Of(const TRegion& r, const TRect& window) {
        return From(window, [&](int x, int y) { return r.Contains(x, y); });
    }
    PixelMask Combine(const PixelMask& o, const std::function<bool(bool, bool)>& op) const {
        PixelMask m(Window);
        for (size_t i = 0; i < Bits.size(); ++i) m.Bits[i] = op(Bits[i], o.Bits[i]) ? 1 : 0;
        return m;
    }
    // The region of exactly these pixels, built from one rectangle per run.
    TRegion ToRegion() const {
        std::vector<TRect> runs;
        for (int y = Window.Top; y < Window.Bottom; ++y)
            for (int x = Window.Left; x < Window.Right;) {
                if (!At(x, y)) {
                    ++x;
                    continue;
                }
                int e = x;
                while (e < Window.Right && At(e, y)) ++e;
                runs.push_back({x, y, e, y + 1});
                x = e;
            }
        return TRegion::FromRects(runs);
    }
    friend bool operator==(const PixelMask&, const PixelMask&) = default;
};

// Nonzero winding at the centre of pixel (x, y): each edge that crosses the centre's row at or
// left of the centre adds +1 going down and -1 going up.
inline bool WindingInside(const std::vector<TPoint>& pts, int x, int y) {
    const double cx = x + 0.5, cy = y + 0.5;
    int wind = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const TPoint a = pts[i];
        const TPoint b = pts[(i + 1) % pts.size()];
        if (a.Y == b.Y) continue;
        const bool down = a.Y < b.Y;
        const TPoint lo = down ? a : b, hi = down ? b : a;
        if (cy < lo.Y || cy >= hi.Y) continue;
        // crossing x <= cx  <=>  (cx - lo.X) * dy >= (cy - lo.Y) * dx, with dy > 0
        const double dx = hi.X - lo.X, dy = hi.Y - lo.Y;
        if ((cx - lo.X) * dy >= (cy - lo.Y) * dx) wind += down ? 1 : -1;
    }
    return wind != 0;
}

// 1 inside, 0 outside, -1 too close to the rounded corner's edge to call.
inline int RoundRectInside(int x1, int y1, int x2, int y2, int ew, int eh, int x, int y) {
    if (x < x1 || x >= x2 || y < y1 || y >= y2) return 0;
    ew = std::min(ew, x2 - x1);
    eh = std::min(eh, y2 - y1);
    const double a = ew / 2.0, b = eh / 2.0;
    const double cx = x + 0.5, cy = y + 0.5;
    double ex = 0, ey = 0;
    if (cx < x1 + a) ex = x1 + a - cx;
    if (cx > x2 - a) ex = cx - (x2 - a);
    if (cy < y1 + b) ey = y1 + b - cy;
    if (cy > y2 - b) ey = cy - (y2 - b);
    if (ex == 0 || ey == 0) return 1;
    const double v = (ex * ex) / (a * a) + (ey * ey) / (b * b);
    if (std::abs(v - 1) < 1e-9) return -1;
    return v <= 1 ? 1 : 0;
}

}  // namespace vantor::test
