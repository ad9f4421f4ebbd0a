// The direct styles (fade and the four pivots) draw straight into the frame, row by row on the
// raw pixels, instead of copying through rectangles or a region.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Bitmap.h"

namespace vantor {

// True for the styles of the direct family.
bool IsDirectStyle(int style);

// Draws style `style` into screen, which holds the old picture on entry; newBitmap is the new
// picture (same size). Does nothing for a style that is not direct.
void DrawDirectStyle(int style, const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);

// The styles, with the same arguments as DrawDirectStyle. The pivots turn about a point just
// outside the named corner.
void Fade(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);
void PivotFromTopLeft(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);
void PivotFromBottomLeft(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);
void PivotFromTopRight(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);
void PivotFromBottomRight(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap);

}  // namespace vantor
