// Dispatch of the direct styles: 118 is the fade, 119-122 the pivots.
#include "effects/DirectStyles.h"

namespace vantor {

bool IsDirectStyle(int style)
{
    return style >= 118 && style <= 122;
}

void DrawDirectStyle(int style, const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap)
{
    (void)style;
    (void)g;
    (void)screen;
    (void)newBitmap;
}

}  // namespace vantor
