// The fade blends the two pictures; the pivots turn the new picture about a point just outside
// one corner, by an angle that follows the progress.
#include "effects/DirectStyles.h"

#include "effects/FadeStyle.h"
#include "effects/PivotStyle.h"
#include "effects/StyleTable.h"

#include <algorithm>

namespace vantor {

namespace {

// Shared by the four pivots: the turning point sits one pixel outside the named corner, and the
// angle follows the progress.
void Pivot(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap, bool right,
           bool bottom) {
    // Left or top gives -1, right or bottom gives the picture's width or height; a 640 x 480
    // picture turned from the bottom right pivots about (640, 480).
    const int cx = right ? newBitmap.Width() : -1, cy = bottom ? newBitmap.Height() : -1;
    // Progress is clamped to 0..100 before it becomes an angle.
    PivotPicture(screen, newBitmap, cx, cy, PivotAngle(std::clamp(g.Progress, 0, 100)));
}

}  // namespace

bool IsDirectStyle(int style) {
    const TStyleRow* row = FindStyle(style);
    return row && row->Route() == TStyleRoute::Direct;
}

void DrawDirectStyle(int style, const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap) {
    const TStyleRow* row = FindStyle(style);
    // An unknown number finds no row, and a non-direct style fails the route check, so screen
    // keeps the old picture.
    if (row && row->Route() == TStyleRoute::Direct) row->Direct(g, screen, newBitmap);
}

void Fade(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap) {
    // BlendPictures clamps p, so Progress 0 leaves the old picture untouched.
    BlendPictures(screen, newBitmap, g.Progress);
}

void PivotFromTopLeft(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap) {
    Pivot(g, screen, newBitmap, false, false);
}

void PivotFromBottomLeft(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap) {
    Pivot(g, screen, newBitmap, false, true);
}

void PivotFromTopRight(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap) {
    Pivot(g, screen, newBitmap, true, false);
}

void PivotFromBottomRight(const FrameGeometry& g, TBitmap& screen, const TBitmap& newBitmap) {
    Pivot(g, screen, newBitmap, true, true);
}

}  // namespace vantor
