// The effect procedures of the catalogue styles (push, squeeze, blinds, uneven blinds,
// rectangular shred, sweeps, stripes, rotations). Each is a TEffectProc: Screen holds the old
// picture's copy on entry, Picture is the new picture, R is (0, 0, W, H), Progress is 1..99.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

namespace vantor {

using TEffectProc = void (*)(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step,
                             int Progress);

// The procedure of a catalogue style as the style table names it; nullptr for any other number.
TEffectProc CatalogueProc(int style);

}  // namespace vantor
