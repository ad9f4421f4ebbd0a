// The extents are computed along the longer side from the progress and derived for the shorter
// side, so X : Y keeps the picture's aspect ratio and X = W, Y = H at progress 100. A picture
// without area gets zero extents instead of the -1 that MulDiv gives for a zero divisor.
#include "effects/FrameGeometry.h"

#include <algorithm>

namespace vantor {

FrameGeometry EffectExtents(const TRect& R, int step, int progress) {
    FrameGeometry g;
    g.W = std::max(0, R.Right - R.Left);
    g.H = std::max(0, R.Bottom - R.Top);
    g.Step = step;
    g.Progress = progress;
    if (g.W == 0 || g.H == 0) return g;
    if (g.W >= g.H) {
        g.X = MulDiv(g.W, progress, 100);
        g.Y = MulDiv(g.X, g.H, g.W);
        g.S = MulDiv(g.W, step, 90);
    } else {
        g.Y = MulDiv(g.H, progress, 100);
        g.X = MulDiv(g.Y, g.W, g.H);
        g.S = MulDiv(g.H, step, 90);
    }
    return g;
}

}  // namespace vantor
