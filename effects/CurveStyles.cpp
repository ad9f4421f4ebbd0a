// Each style is a single rounded rectangle (the reveal to the centre: the picture minus one), so
// the region is rasterised straight from the shape; nothing here depends on earlier frames.
#include "effects/CurveStyles.h"

namespace vantor {

TRegion CurvedRevealFromLeft(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X;
    return TRegion::FromRoundRect(-2 * W, -5, 2 * X, H + 5, 2 * W, 2 * W);
}

TRegion CurvedRevealFromRight(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X;
    return TRegion::FromRoundRect(W - 2 * X, -5, 3 * W, H + 5, 2 * W, 2 * W);
}

TRegion CurvedRevealFromTop(const FrameGeometry& g) {
    const int W = g.W, H = g.H, Y = g.Y;
    return TRegion::FromRoundRect(-5, -2 * H, W + 5, 2 * Y, 2 * H, 2 * H);
}

TRegion CurvedRevealFromBottom(const FrameGeometry& g) {
    const int W = g.W, H = g.H, Y = g.Y;
    return TRegion::FromRoundRect(-5, H - 2 * Y, W + 5, 3 * H, 2 * H, 2 * H);
}

TRegion CurvedRevealFromTopLeft(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    return TRegion::FromRoundRect(-2 * W, -2 * H, 2 * X, 2 * Y, 2 * W, 2 * H);
}

TRegion CurvedRevealFromTopRight(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    return TRegion::FromRoundRect(W - 2 * X, -2 * H, 3 * W, 2 * Y, 2 * W, 2 * H);
}

TRegion CurvedRevealFromBottomLeft(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    return TRegion::FromRoundRect(-2 * W, H - 2 * Y, 2 * X, 3 * H, 2 * W, 2 * H);
}

// A circle's corners (2H x 2H), unlike its three siblings.
TRegion CurvedRevealFromBottomRight(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    return TRegion::FromRoundRect(W - 2 * X, H - 2 * Y, 3 * W, 3 * H, 2 * H, 2 * H);
}

TRegion CircularRevealFromCentre(const FrameGeometry& g) {
    const int X = g.X, Y = g.Y, w2 = Half(g.W), h2 = Half(g.H);
    return TRegion::FromRoundRect(w2 - X, h2 - Y, w2 + X, h2 + Y, (9 * X) / 5, (9 * Y) / 5);
}

TRegion CircularRevealToCentre(const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y, w2 = Half(W), h2 = Half(H);
    const TRegion hole = TRegion::FromRoundRect(X - w2, Y - h2, Half(3 * W) - X, Half(3 * H) - Y,
                                                (9 * (W - X)) / 5, (9 * (H - Y)) / 5);
    return TRegion::FromRect({0, 0, W, H}).Xor(hole);
}

}  // namespace vantor
