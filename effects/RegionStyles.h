// The region styles (bars, criss-cross, curves, circles, diagonals, shreds, speckles, random
// squares): each frame builds one region through which the whole new picture is drawn.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

#include <optional>

namespace vantor {

struct TStyleRow;

// True for the styles of the region families.
bool IsRegionStyle(int style);

// The region of the style (by number or by its row) for this frame; nullopt when the style
// builds none this frame or is not a region style. The random styles draw from the shared
// generator in their fixed order.
std::optional<TRegion> BuildStyleRegion(int style, const FrameGeometry& g);
std::optional<TRegion> BuildStyleRegion(const TStyleRow& row, const FrameGeometry& g);

}  // namespace vantor
