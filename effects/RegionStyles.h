// The region styles (bars, criss-cross, curves, circles, diagonals, shreds, speckles, random
// squares): each frame builds one region through which the whole new picture is drawn.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

#include <optional>

namespace vantor {

// True for the styles served here: 58-117 except 118-122 (which are direct), and 123-127.
bool IsRegionStyle(int style);

// The region of style `style` for this frame; nullopt when the style builds none this frame.
// The random styles draw from the shared generator in their fixed order.
std::optional<TRegion> BuildStyleRegion(int style, const FrameGeometry& g);

}  // namespace vantor
