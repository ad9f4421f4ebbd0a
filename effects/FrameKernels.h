// The pixel loops behind frame composition: a whole-picture copy, the stretching copy of one
// rectangle onto another (whole rows and columns dropped or repeated, never blended; a negative
// destination extent mirrors) and a copy through a region's spans. They work straight on the
// bitmaps' rows so that the compiler can vectorise them; each frame of a transition runs them
// over millions of pixels. They touch no canvas state: callers that must honour a clip region or
// a transparent colour go through TCanvas instead.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Region.h"

namespace vantor {

// Copies src onto dst with src's top-left corner at (0, 0), clipped to both bitmaps.
void CopyWholePixels(TBitmap& dst, const TBitmap& src);

// The platform's stretching copy, corner-and-extent form. A positive extent dw covers the columns
// dx .. dx + dw - 1; a negative one covers dx + dw + 1 .. dx and mirrors. Covered column i
// (counted from dx) reads source column sx + floor(i * sw / |dw|); rows likewise. Destination
// pixels outside dst, and those whose source pixel lies outside src, are left alone.
// dst and src may be the same bitmap.
void StretchPixels(TBitmap& dst, int dx, int dy, int dw, int dh, const TBitmap& src, int sx, int sy,
                   int sw, int sh);

// Scaled copy of src's rectangle q onto dst's rectangle d; nothing when either is empty.
void StretchRectPixels(TBitmap& dst, const TRect& d, const TBitmap& src, const TRect& q);

// Copies src onto dst (both at (0, 0)) wherever the region holds, clipped to both bitmaps.
void CopyRegionPixels(TBitmap& dst, const TBitmap& src, const TRegion& region);

}  // namespace vantor
