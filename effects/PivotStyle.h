// The pivots: the new picture turned about a point just outside one corner of the frame, by an
// angle that shrinks from a quarter turn to nothing as the progress grows.
#pragma once

#include "platform/graphics/Bitmap.h"

namespace vantor {

// Every pixel (x, y) of Screen whose turned position (sx, sy) (about (cx, cy) by theta, rounded
// to nearest with ties to even) lies inside the picture takes Picture's pixel (sx, sy); the
// others keep the old picture.
void PivotPicture(TBitmap& Screen, const TBitmap& Picture, int cx, int cy, double theta);

// The angle of a pivot frame at progress p: (100 - p) * pi / 200.
double PivotAngle(int p);

}  // namespace vantor
