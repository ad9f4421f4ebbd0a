// MirrorCopy draws the roll of the unroll styles: a strip of the new picture copied mirrored
// beside the revealed part. It hands the destination to the platform's stretching copy with its
// corners swapped, so a mirrored axis covers the span passed in plus two pixels past its far
// edge; the unroll styles' look depends on those two pixels.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicsTypes.h"

namespace vantor {

// Draws bitmap's rectangle Q (cut to the bitmap first) onto the canvas's rectangle D, mirrored
// left-right and/or top-bottom as asked.
void MirrorCopy(TCanvas& canvas, TRect D, const TBitmap& bitmap, bool mirrorLeftRight,
                bool mirrorTopBottom, TRect Q);

}  // namespace vantor
