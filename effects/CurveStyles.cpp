// Each style is a single rounded rectangle (style 85: the picture minus one), so the region is
// rasterised straight from the shape; nothing here depends on earlier frames.
#include "effects/CurveStyles.h"

namespace vantor {

bool IsCurveStyle(int style) {
    return style == 58 || style == 59 || style == 69 || style == 70 || (style >= 80 && style <= 85);
}

TRegion CurveStyleRegion(int style, const FrameGeometry& g) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    const int w2 = Half(W), h2 = Half(H);
    switch (style) {
        case 58:
            return TRegion::FromRoundRect(-2 * W, -5, 2 * X, H + 5, 2 * W, 2 * W);
        case 59:
            return TRegion::FromRoundRect(W - 2 * X, -5, 3 * W, H + 5, 2 * W, 2 * W);
        case 69:
            return TRegion::FromRoundRect(-5, -2 * H, W + 5, 2 * Y, 2 * H, 2 * H);
        case 70:
            return TRegion::FromRoundRect(-5, H - 2 * Y, W + 5, 3 * H, 2 * H, 2 * H);
        case 80:
            return TRegion::FromRoundRect(-2 * W, -2 * H, 2 * X, 2 * Y, 2 * W, 2 * H);
        case 81:
            return TRegion::FromRoundRect(W - 2 * X, -2 * H, 3 * W, 2 * Y, 2 * W, 2 * H);
        case 82:
            return TRegion::FromRoundRect(-2 * W, H - 2 * Y, 2 * X, 3 * H, 2 * W, 2 * H);
        // A circle's corners (2H x 2H), unlike its three siblings.
        case 83:
            return TRegion::FromRoundRect(W - 2 * X, H - 2 * Y, 3 * W, 3 * H, 2 * H, 2 * H);
        case 84:
            return TRegion::FromRoundRect(w2 - X, h2 - Y, w2 + X, h2 + Y, (9 * X) / 5, (9 * Y) / 5);
        case 85: {
            const TRegion hole =
                TRegion::FromRoundRect(X - w2, Y - h2, Half(3 * W) - X, Half(3 * H) - Y,
                                       (9 * (W - X)) / 5, (9 * (H - Y)) / 5);
            return TRegion::FromRect({0, 0, W, H}).Xor(hole);
        }
        default:
            return TRegion();
    }
}

}  // namespace vantor
