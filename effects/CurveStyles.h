// The curved and circular reveals: one rounded rectangle, larger than the picture or centred on
// it, whose visible edge sweeps across the picture as the progress grows.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

namespace vantor {

TRegion CurvedRevealFromLeft(const FrameGeometry& g);
TRegion CurvedRevealFromRight(const FrameGeometry& g);
TRegion CurvedRevealFromTop(const FrameGeometry& g);
TRegion CurvedRevealFromBottom(const FrameGeometry& g);
TRegion CurvedRevealFromTopLeft(const FrameGeometry& g);
TRegion CurvedRevealFromTopRight(const FrameGeometry& g);
TRegion CurvedRevealFromBottomLeft(const FrameGeometry& g);
TRegion CurvedRevealFromBottomRight(const FrameGeometry& g);
TRegion CircularRevealFromCentre(const FrameGeometry& g);
TRegion CircularRevealToCentre(const FrameGeometry& g);

}  // namespace vantor
