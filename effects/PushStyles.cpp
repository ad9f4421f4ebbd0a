// Each push is two copies: the screen onto itself (which must read the screen as it stood before
// the copy began, since source and destination overlap) and then the new picture's strip. Both
// go through the scaled copy, which handles the overlap and the squeeze; straight on the pixels
// unless the screen's canvas carries a clip.
#include "effects/PushStyles.h"

#include "effects/FrameGeometry.h"
#include "effects/FrameKernels.h"
#include "platform/graphics/Canvas.h"

namespace vantor {

namespace {

// First copy Screen <- Screen, then Screen <- Picture.
void TwoCopies(TBitmap& Screen, TBitmap& Picture, const TRect& d1, const TRect& q1, const TRect& d2,
               const TRect& q2) {
    if (Screen.Canvas().ClipRegion().has_value()) {
        Screen.Canvas().CopyRect(d1, Screen, q1);
        Screen.Canvas().CopyRect(d2, Picture, q2);
        return;
    }
    StretchRectPixels(Screen, d1, Screen, q1);
    StretchRectPixels(Screen, d2, Picture, q2);
}

bool Usable(const FrameGeometry& g) {
    return g.W > 0 && g.H > 0;
}

}  // namespace

void PushRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, X = g.X;
    TwoCopies(Screen, Picture, {X, 0, W, H}, {0, 0, W - X, H}, {0, 0, X, H}, {W - X, 0, W, H});
}

void PushLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, X = g.X;
    TwoCopies(Screen, Picture, {0, 0, W - X, H}, {X, 0, W, H}, {W - X, 0, W, H}, {0, 0, X, H});
}

void PushSqueezeRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, X = g.X;
    TwoCopies(Screen, Picture, {X, 0, W, H}, {0, 0, W, H}, {0, 0, X, H}, {W - X, 0, W, H});
}

void PushSqueezeLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, X = g.X;
    TwoCopies(Screen, Picture, {0, 0, W - X, H}, {0, 0, W, H}, {W - X, 0, W, H}, {0, 0, X, H});
}

void PushDown(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, Y = g.Y;
    TwoCopies(Screen, Picture, {0, Y, W, H}, {0, 0, W, H - Y}, {0, 0, W, Y}, {0, H - Y, W, H});
}

void PushUp(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, Y = g.Y;
    TwoCopies(Screen, Picture, {0, 0, W, H - Y}, {0, Y, W, H}, {0, H - Y, W, H}, {0, 0, W, Y});
}

void PushSqueezeDown(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, Y = g.Y;
    TwoCopies(Screen, Picture, {0, Y, W, H}, {0, 0, W, H}, {0, 0, W, Y}, {0, H - Y, W, H});
}

void PushSqueezeUp(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (!Usable(g)) return;
    const int W = g.W, H = g.H, Y = g.Y;
    TwoCopies(Screen, Picture, {0, 0, W, H - Y}, {0, 0, W, H}, {0, H - Y, W, H}, {0, 0, W, Y});
}

}  // namespace vantor
