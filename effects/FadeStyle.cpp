// The mix is not cumulative: Screen holds the old picture's copy when the fade is drawn, so any
// progress can be composed in any order. The rows go through the vectorised kernel.
#include "effects/FadeStyle.h"

#include "effects/StyleKernels.h"

#include <algorithm>

namespace vantor {

void BlendPictures(TBitmap& Screen, const TBitmap& Picture, int p) {
    if (Screen.BytesPerPixel() != Picture.BytesPerPixel()) return;
    p = std::clamp(p, 0, 100);
    const int w = std::min(Screen.Width(), Picture.Width());
    const int h = std::min(Screen.Height(), Picture.Height());
    if (w <= 0 || h <= 0 || p == 0) return;
    const int bytes = w * Screen.BytesPerPixel();
    for (int y = 0; y < h; ++y) BlendRow(Screen.ScanLine(y), Picture.ScanLine(y), bytes, p);
}

}  // namespace vantor
