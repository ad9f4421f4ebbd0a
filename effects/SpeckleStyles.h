// The speckle styles (solid strips with loose square cells scattered ahead of their front) and
// the random squares: both draw their cells from the shared generator anew in every frame.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

#include <optional>

namespace vantor {

// Row strips of length hx (hkind 1: from the right edge, 2: from the left edge) and column
// strips of length vy (vkind 1: from the bottom edge, 2: from the top edge); 0 is none.
TRegion SpeckleRegion(int hx, int vy, int W, int vkind, int hkind, int H);

// Squares twice the grid spacing wide on the grid points chosen with probability p %; nullopt
// when no square was chosen.
std::optional<TRegion> SquaresRegion(int W, int H, int p);

// The styles' regions of this frame; the random squares give nullopt when no square was chosen.
std::optional<TRegion> SpeckleFromRight(const FrameGeometry& g);
std::optional<TRegion> SpeckleFromLeft(const FrameGeometry& g);
std::optional<TRegion> SpeckleFromBottom(const FrameGeometry& g);
std::optional<TRegion> SpeckleFromTop(const FrameGeometry& g);
std::optional<TRegion> RandomSquares(const FrameGeometry& g);

}  // namespace vantor
