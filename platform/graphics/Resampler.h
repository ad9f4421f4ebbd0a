// TResampler: high-quality scaling for fitting photographs to the screen. Shrinking averages
// every source pixel a destination pixel covers, weighted by the covered fraction (a box
// filter over exact areas), so fine detail does not alias into moire; enlarging interpolates
// bilinearly between pixel centres, so edges stay smooth instead of blocky. The pixel-exact
// copy that transitions use (rows and columns dropped or repeated) is TCanvas::StretchBlt;
// this one is only for preparing a picture.
#pragma once

#include "platform/graphics/Bitmap.h"

namespace vantor {

class TResampler {
  public:
    // src scaled to width x height, in src's pixel format; each axis is handled on its own,
    // so one may shrink while the other grows. A size of 0 gives an empty bitmap.
    static TBitmap Resize(const TBitmap& src, int width, int height);
};

}  // namespace vantor
