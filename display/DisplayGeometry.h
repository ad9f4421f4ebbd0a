// The two geometry routines of the display control, kept free of the control so the paint, the
// invalidation and the transition set-up share one definition: FitRect (the largest rectangle of
// Src's aspect ratio centred in Dst) and TileDraw (a graphic repeated over a rectangle).
#pragma once

#include "platform/graphics/GraphicsTypes.h"

namespace vantor {

class TCanvas;
class TPicture;

// Src's aspect ratio fitted into Dst, centred; enlarges as well as shrinks. When the height
// ratio exceeds the width ratio the width limits, otherwise (ties included) the height limits.
// A Src without area gives an empty rectangle at Dst's top-left corner.
TRect FitRect(const TRect& src, const TRect& dst);

// Draws graphic unscaled in (r height div graphic height + 1) rows by (r width div graphic
// width + 1) columns from r's top-left corner; the canvas clips what lies outside. Nothing for
// a missing or empty graphic.
void TileDraw(TCanvas& canvas, const TRect& r, const TPicture* graphic);

}  // namespace vantor
