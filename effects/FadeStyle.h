// The fade: every byte of the frame becomes a mix of the old and the new picture's byte.
#pragma once

#include "platform/graphics/Bitmap.h"

namespace vantor {

// Screen (holding the old picture) := its bytes * (100 - p) div 100 + Picture's bytes * p div
// 100, the two products truncated separately. Works on the area both bitmaps share.
void BlendPictures(TBitmap& Screen, const TBitmap& Picture, int p);

}  // namespace vantor
