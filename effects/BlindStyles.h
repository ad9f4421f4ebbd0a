// The blinds, the uneven blinds and the stripe-and-slat styles of the catalogue: slats repeated
// at a fixed period, set by Step for the regular blinds and by the growing extent for the uneven
// ones, drawn through as one region.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

namespace vantor {

// The period side div S of the regular blinds and the stripes. A period below one pixel (S
// larger than the side) and an S of 0 (a picture too small for the step) both give the whole
// side, so such a frame shows one slat or stripe growing across the picture.
int BlindPeriod(int side, int S);

void BlindVertically(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void BlindHorizontally(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void UnevenBlindLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void UnevenBlindRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void UnevenBlindTop(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void UnevenBlindBottom(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void StripesLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void StripesRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void StripesTop(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void StripesBottom(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);

}  // namespace vantor
