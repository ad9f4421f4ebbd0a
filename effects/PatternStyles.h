// The remaining pattern styles of the catalogue: the rectangular shred, the two sweeps and the
// turning rectangle and star, with the two polygon helpers they use.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Region.h"

namespace vantor {

// The fan polygon (cx, cy), P1..Pcount with Pk at angle startAngle + (k - 1) * delta and
// distance r from the centre, delta = (endAngle - startAngle) / count, the coordinates rounded
// to nearest with ties to even. Empty for count < 2 (fewer than three points span no area).
TRegion FanRegion(int cx, int cy, int r, int count, double startAngle, double endAngle);

// Turns the points about (cx, cy) by theta (clockwise on the screen for a positive theta, as y
// grows downwards), rounding to nearest with ties to even.
void RotatePoints(TPoint* points, int count, int cx, int cy, double theta);

// The grid of rectangles of the rectangular shred on a W x H picture for the extents X, Y and the step
// extent S (an S of 0 counts as 1).
TRegion RectangularShredRegion(int W, int H, int X, int Y, int S);

void RectangularShred(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void SweepClockwise(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void SweepAnticlockwise(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void RotationalRectangle(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void RotationalStar(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);

}  // namespace vantor
