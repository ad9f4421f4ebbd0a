// The sine and cosine are computed once per frame in double precision and the rows go through
// the kernel; each pixel is computed from its own coordinates rather than by stepping, so no
// rounding error accumulates along a row.
#include "effects/PivotStyle.h"

#include "effects/StyleKernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantor {

double PivotAngle(int p) {
    return double(100 - p) * std::numbers::pi / 200.0;
}

void PivotPicture(TBitmap& Screen, const TBitmap& Picture, int cx, int cy, double theta) {
    if (Screen.BytesPerPixel() != Picture.BytesPerPixel()) return;
    const int w = std::min(Screen.Width(), Picture.Width());
    const int h = std::min(Screen.Height(), Picture.Height());
    if (w <= 0 || h <= 0) return;
    const double c = std::cos(theta), s = std::sin(theta);
    for (int y = 0; y < h; ++y)
        PivotRow(Screen.ScanLine(y), w, y - cy, cx, cy, c, s, Picture.Bits(), Picture.Pitch(), w, h,
                 Screen.BytesPerPixel());
}

}  // namespace vantor
