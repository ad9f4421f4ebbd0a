// The quantities every transition style derives from the picture size, the progress and the
// step: the horizontal and vertical extents X and Y (which keep the picture's aspect ratio and
// reach W and H at progress 100) and the step extent S.
#pragma once

#include "platform/graphics/GraphicsTypes.h"

namespace vantor {

struct FrameGeometry {
    int W = 0;
    int H = 0;
    int X = 0;
    int Y = 0;
    int S = 0;
    int Step = 4;
    int Progress = 0;
};

// Extents for the rectangle R (W, H from its size).
FrameGeometry EffectExtents(const TRect& R, int step, int progress);

}  // namespace vantor
