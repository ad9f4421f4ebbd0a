// The rectangle styles: each brings the new picture in by scaled copies of rectangles of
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

// One frame of a rectangle style: the frame's extents and the drawing of earlier pieces. Each
// style is a member function, so that its rectangles read in the frame's own terms (W, H, X, Y
// and their halves); the style table names the function of every style.
class TRectangleFrame {
  public:
    using TDrawn = std::function<void(const TRectPiece&)>;
    TRectangleFrame(const FrameGeometry& g, TBitmap& screen, const TBitmap& picture,
                    const TDrawn& drawn);

    // The last piece of a frame without a style: the whole picture in place.
    TRectPiece Whole() const { return {whole, whole, whole}; }

    TRectPiece ExpandFromRight();
    TRectPiece ExpandFromLeft();
    TRectPiece SlideInFromRight();
    TRectPiece SlideInFromLeft();
    TRectPiece RevealFromLeft();
    TRectPiece RevealFromRight();
    TRectPiece ExpandInFromRight();
    TRectPiece ExpandInFromLeft();
    TRectPiece ExpandInToMiddle();
    TRectPiece ExpandOutFromMiddle();
    TRectPiece RevealOutFromMiddle();
    TRectPiece RevealInFromSides();
    TRectPiece ExpandInFromSides();
    TRectPiece UnrollFromLeft();
    TRectPiece UnrollFromRight();
    TRectPiece BuildUpFromRight();
    TRectPiece BuildUpFromLeft();
    TRectPiece ExpandFromBottom();
    TRectPiece ExpandFromTop();
    TRectPiece SlideInFromBottom();
    TRectPiece SlideInFromTop();
    TRectPiece RevealFromTop();
    TRectPiece RevealFromBottom();
    TRectPiece ExpandInFromBottom();
    TRectPiece ExpandInFromTop();
    TRectPiece ExpandInToMiddleHoriz();
    TRectPiece ExpandOutFromMiddleHoriz();
    TRectPiece RevealFromMiddleHoriz();
    TRectPiece RevealInFromTopAndBottom();
    TRectPiece ExpandInFromTopAndBottom();
    TRectPiece UnrollFromTop();
    TRectPiece UnrollFromBottom();
    TRectPiece BuildUpFromBottom();
    TRectPiece BuildUpFromTop();
    TRectPiece ExpandFromBottomRight();
    TRectPiece ExpandFromTopRight();
    TRectPiece ExpandFromTopLeft();
    TRectPiece ExpandFromBottomLeft();
    TRectPiece SlideInFromBottomRight();
    TRectPiece SlideInFromTopRight();
    TRectPiece SlideInFromTopLeft();
    TRectPiece SlideInFromBottomLeft();
    TRectPiece RevealFromTopLeft();
    TRectPiece RevealFromBottomLeft();
    TRectPiece RevealFromBottomRight();
    TRectPiece RevealFromTopRight();
    TRectPiece ContractToTopLeft();
    TRectPiece ContractToBottomLeft();
    TRectPiece ContractToBottomRight();
    TRectPiece ContractToTopRight();
    TRectPiece ContractToMiddle();
    TRectPiece ExpandOutFromCentre();
    TRectPiece RevealOutFromCentre();
    TRectPiece RevealInToCentre();
    TRectPiece QuartersRevealInToMiddle();
    TRectPiece QuartersExpandToMiddle();
    TRectPiece QuartersSlideInToMiddle();

  private:
    // Draws the earlier pieces from the new picture onto the screen, reporting each.
    struct TPieces {
        TBitmap& screen;
        const TBitmap& picture;
        const TDrawn& drawn;
        void Piece(const TRect& d, const TRect& q);
        void Same(const TRect& d) { Piece(d, d); }
        void Roll(const TRect& d, bool leftRight, const TRect& q);
    };

    const int W, H, X, Y;
    const int x2, y2, w2, h2;
    const int cx1, cx2, cy1, cy2;
    const TRect whole;
    TPieces p;
};

// The step of one rectangle style.
using TRectangleStep = TRectPiece (TRectangleFrame::*)();

// True for the styles of the rectangle family.
bool IsRectangleStyle(int style);

// Runs `step` for geometry g: draws its earlier pieces from newBitmap onto screen, calling
// drawn(piece) after each, and returns its last piece (the whole picture for no step).
TRectPiece RectangleStyleStep(TRectangleStep step, const FrameGeometry& g, TBitmap& screen,
                              const TBitmap& newBitmap, const TRectangleFrame::TDrawn& drawn);

// Scaled copy of src's Q onto screen's D, honouring a clip region on screen's canvas.
void ScaledCopy(TBitmap& screen, const TRect& D, const TBitmap& src, const TRect& Q);

}  // namespace vantor
