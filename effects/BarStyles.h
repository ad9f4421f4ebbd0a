// The bar and criss-cross styles: thin bars, five pixels thick on a ten-pixel pitch, that grow
// across the picture as rows, as columns or both. One builder serves every style; the styles
// differ only in its arguments.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

namespace vantor {

// How a family of bars grows (row bars: from the right / left edge; column bars: from the
// bottom / top edge).
enum TBarKind : int {
    bkNone = 0,
    bkFromEnd = 1,       // rows from the right, columns from the bottom
    bkFromStart = 2,     // rows from the left, columns from the top
    bkBothWays = 3,      // even bars from the end and odd bars from the start, together
    bkStartThenEnd = 4,  // even bars from the start, then odd bars from the end
    bkEndThenStart = 5,  // even bars from the end, then odd bars from the start
};

// Row bars of length hx (kind hkind) and column bars of length vy (kind vkind) on a W x H
// picture; an extent beyond the side starts the second phase, and a first-phase extent within
// S of the side snaps to it. The result is clipped to the picture.
TRegion BarsRegion(int hx, int vy, int W, int vkind, int hkind, int S, int H);

// Flags of a bar style.
constexpr int bfDoubled = 1;  // the bars reach 2X, 2Y instead of X, Y
constexpr int bfSnap = 2;     // a first-phase extent within S of the side snaps to it
constexpr int bfCrossed = 4;  // only where these bars cross the same bars from the start edges

// A bar style: the kinds of its row bars and column bars, and its flags.
struct TBarArgs {
    TBarKind Rows = bkNone;
    TBarKind Columns = bkNone;
    int Flags = 0;
};

// The region of the bar style `a` for this frame.
TRegion BarStyleRegion(const TBarArgs& a, const FrameGeometry& g);

}  // namespace vantor
