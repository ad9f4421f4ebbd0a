// Dispatch of the direct styles: 118 is the fade, 119-122 the pivots about a point just outside
// the top-left, bottom-left, top-right and bottom-right corner.
#include "effects/DirectStyles.h"

#include "effects/FadeStyle.h"
#include "effects/PivotStyle.h"

#include <algorithm>

namespace vantor {

bool IsDirectStyle(int style) {
    return style >= 118 && style <= 122;
}

void DrawDirectStyle(int style, const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap) {
    const int W = newBitmap.Width(), H = newBitmap.Height();
    const double theta = PivotAngle(std::clamp(g.Progress, 0, 100));
    switch (style) {
        case 118:
            BlendPictures(screen, newBitmap, g.Progress);
            break;
        case 119:
            PivotPicture(screen, newBitmap, -1, -1, theta);
            break;
        case 120:
            PivotPicture(screen, newBitmap, -1, H, theta);
            break;
        case 121:
            PivotPicture(screen, newBitmap, W, -1, theta);
            break;
        case 122:
            PivotPicture(screen, newBitmap, W, H, theta);
            break;
        default:
            break;
    }
}

}  // namespace vantor
