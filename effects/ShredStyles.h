// The uneven shred styles: strips five pixels high (or wide) whose ends are displaced at random
// in every frame, so the front between the pictures frays as it advances.
#pragma once

#include "effects/FrameGeometry.h"
#include "platform/graphics/Region.h"

namespace vantor {

// Kinds of shred strips (rows: from the right / left edge; columns: from the bottom / top edge;
// out from or in to the middle line).
enum TShredKind : int { skNone = 0, skFromEnd = 1, skFromStart = 2, skOut = 3, skIn = 4 };

// Row strips of length hx (kind hkind) and column strips of length vy (kind vkind) on a W x H
// picture, drawing from the shared generator strip by strip. Clipped to the picture.
TRegion ShredRegion(int hx, int vy, int W, int vkind, int hkind, int H);

// A shred style: the kinds of its row strips and column strips.
struct TShredArgs {
    TShredKind Rows = skNone;
    TShredKind Columns = skNone;
};

// The region of the shred style `a` for this frame.
TRegion ShredStyleRegion(const TShredArgs& a, const FrameGeometry& g);

}  // namespace vantor
