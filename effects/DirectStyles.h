// The direct styles (fade and the four pivots) draw straight into the frame, row by row on the
// raw pixels, instead of copying through rectangles or a region.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Bitmap.h"

namespace vantor {

// True for styles 118-122.
bool IsDirectStyle(int style);

// Draws style `style` into screen, which holds the old picture on entry; newBitmap is the new
// picture (same size).
void DrawDirectStyle(int style, const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);

}  // namespace vantor
