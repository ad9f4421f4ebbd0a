// Each push is two copies: the screen onto itself and then the new picture's strip. The first
// must read the screen as it stood before the copy began, since source and destination overlap.
// It is done in place: an unscaled move is the canvas's own in-place self copy; a squeeze sends a
// row's pixels through a one-row scratch buffer, or moves whole rows in an order that reads every
// row before it is overwritten. Copying the screen aside first (what the canvas does for a scaled
// self copy) would cost a frame-sized copy per frame. With a clip on the screen's canvas both
// copies go through the canvas instead.
#include "effects/PushStyles.h"

#include "effects/FrameGeometry.h"
#include "effects/FrameKernels.h"
#include "effects/StyleKernels.h"
#include "platform/graphics/Canvas.h"

#include <cstring>
#include <vector>

namespace vantor {

namespace {

// Rows d.Top.. take rows q.Top + floor(i * qh / dh) (qh > dh), in an order that reads each row
// before it is written: these layouts squeeze rows towards the end (d.Top > q.Top) or towards
// the start (d.Top == q.Top, each row read from itself or further on).
void SqueezeRows(TBitmap& b, int dTop, int dh, int qTop, int qh) {
    const size_t bytes = size_t(b.Width()) * size_t(b.BytesPerPixel());
    for (int n = 0; n < dh; ++n) {
        const int i = dTop > qTop ? dh - 1 - n : n;
        const int from = qTop + int(int64_t(i) * qh / dh);
        if (from != dTop + i) std::memcpy(b.ScanLine(dTop + i), b.ScanLine(from), bytes);
    }
}

// The first copy, Screen <- Screen, for the layouts of the push styles: either the rows are
// kept (d and q span the full height) or the columns are (full width).
void SelfCopy(TBitmap& Screen, const TRect& d, const TRect& q) {
    if (d.IsEmpty() || q.IsEmpty()) return;
    if (d.Width() == q.Width() && d.Height() == q.Height()) {
        Screen.Canvas().CopyRect(d, Screen, q);
        return;
    }
    if (d.Top == q.Top && d.Height() == q.Height()) {
        TRowStretch stretch(d.Left, d.Width(), q.Left, q.Width(), Screen.BytesPerPixel());
        for (int y = d.Top; y < d.Bottom; ++y) stretch.Apply(Screen.ScanLine(y));
    } else {
        SqueezeRows(Screen, d.Top, d.Height(), q.Top, q.Height());
    }
}

// First copy Screen <- Screen, then Screen <- Picture.
void TwoCopies(TBitmap& Screen, TBitmap& Picture, const TRect& d1, const TRect& q1, const TRect& d2,
               const TRect& q2) {
    const bool direct = !Screen.Canvas().ClipRegion().has_value() &&
                        Screen.Width() == Picture.Width() && Screen.Height() == Picture.Height() &&
                        Screen.PixelFormat() == Picture.PixelFormat();
    if (!direct) {
        Screen.Canvas().CopyRect(d1, Screen, q1);
        Screen.Canvas().CopyRect(d2, Picture, q2);
        return;
    }
    SelfCopy(Screen, d1, q1);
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
