// Drawing the new picture through a region, as the pattern styles of the catalogue do. With no
// clip on the screen's canvas and an opaque picture the region's spans are copied straight;
// otherwise the region becomes the canvas clip for one draw and is removed afterwards, also
// when the draw fails.
#pragma once

#include "effects/FrameKernels.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"

#include <optional>
#include <utility>

namespace vantor {

inline void DrawPictureThroughRegion(TBitmap& Screen, const TBitmap& Picture, TRegion region) {
    if (region.IsEmpty()) return;
    if (!Picture.Transparent && !Screen.Canvas().ClipRegion().has_value()) {
        CopyRegionPixels(Screen, Picture, region);
        return;
    }
    struct TClipReset {
        TCanvas& canvas;
        ~TClipReset() { canvas.SetClipRegion(std::nullopt); }
    } reset{Screen.Canvas()};
    reset.canvas.SetClipRegion(std::move(region));
    reset.canvas.Draw(0, 0, Picture);
}

}  // namespace vantor
