// Drawing the new picture through a region, as the pattern styles of the catalogue do: the clip
// is set on the screen's canvas for one unscaled draw and removed afterwards, also when the
// draw fails.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"

#include <optional>
#include <utility>

namespace vantor {

inline void DrawThroughRegion(TBitmap& Screen, const TBitmap& Picture, TRegion region) {
    if (region.IsEmpty()) return;
    struct TClipReset {
        TCanvas& canvas;
        ~TClipReset() { canvas.SetClipRegion(std::nullopt); }
    } reset{Screen.Canvas()};
    reset.canvas.SetClipRegion(std::move(region));
    reset.canvas.Draw(0, 0, Picture);
}

}  // namespace vantor
