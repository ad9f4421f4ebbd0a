// The rectangle styles 1-57: each brings the new picture in by scaled copies of rectangles of
// NewBitmap onto rectangles of ScreenBitmap. A style's step draws up to three earlier pieces
// itself and leaves its last piece (D <- Q) to the frame's common tail, so every style fits the
// same frame skeleton and only the rectangles differ from style to style.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

#include <functional>

namespace vantor {

// A scaled copy of NewBitmap's rectangle Q onto ScreenBitmap's rectangle D. Shown is the area
// invalidated after the copy: D itself, except for a build-up piece cut at the picture's edge,
// where it stays the uncut D so that the part handed back to OldBitmap reaches the screen too.
// A mirrored piece (the unroll styles' roll) covers two pixels past D's far edge.
struct TRectPiece {
    TRect D;
    TRect Q;
    TRect Shown;
    bool Mirrored = false;
    // The new picture unscaled in its own place.
    bool InPlace() const { return !Mirrored && D == Q; }
};

// True for styles 1-57.
bool IsRectangleStyle(int style);

// Runs the step of rectangle style `style` for geometry g: draws its earlier pieces from
// newBitmap onto screen, calling drawn(piece) after each, and returns its last piece.
TRectPiece RectangleStyleStep(int style, const FrameGeometry& g, TBitmap& screen,
                              const TBitmap& newBitmap,
                              const std::function<void(const TRectPiece&)>& drawn);

// Scaled copy of src's Q onto screen's D, honouring a clip region on screen's canvas.
void ScaledCopy(TBitmap& screen, const TRect& D, const TBitmap& src, const TRect& Q);

}  // namespace vantor
