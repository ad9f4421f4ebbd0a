// The curved and circular reveals: one rounded rectangle, larger than the picture or centred on
// it, whose visible edge sweeps across the picture as the progress grows.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

namespace vantor {

// True for styles 58, 59, 69, 70 and 80-85.
bool IsCurveStyle(int style);
TRegion CurveStyleRegion(int style, const FrameGeometry& g);

}  // namespace vantor
