// The push and push-and-squeeze styles of the catalogue: the old picture, already on the
// screen, is moved or squeezed aside and the new picture's matching part fills the space.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

namespace vantor {

void PushRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void PushLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void PushSqueezeRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void PushSqueezeLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void PushDown(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void PushUp(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void PushSqueezeDown(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);
void PushSqueezeUp(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress);

}  // namespace vantor
