// The stretching copy runs through the frame kernels when the canvas has no clip region (always
// so while a frame is composed) and through the canvas otherwise; both follow the same
// corner-and-extent contract.
#include "effects/MirrorCopy.h"

#include "effects/FrameKernels.h"

namespace vantor {

void MirrorCopy(TCanvas& canvas, TRect D, const TBitmap& bitmap, bool mirrorLeftRight,
                bool mirrorTopBottom, TRect Q) {
    Q = Q.Intersect(bitmap.BoundsRect());
    if (mirrorLeftRight) {
        const int left = D.Left;
        D.Left = D.Right + 1;
        D.Right = left - 1;
    }
    if (mirrorTopBottom) {
        const int top = D.Top;
        D.Top = D.Bottom + 1;
        D.Bottom = top - 1;
    }
    const int dw = D.Right - D.Left, dh = D.Bottom - D.Top;
    if (Q.IsEmpty()) return;
    if (canvas.ClipRegion().has_value()) {
        canvas.StretchBlt(D.Left, D.Top, dw, dh, bitmap, Q.Left, Q.Top, Q.Width(), Q.Height());
    } else {
        StretchPixels(canvas.Target(), D.Left, D.Top, dw, dh, bitmap, Q.Left, Q.Top, Q.Width(),
                      Q.Height());
    }
}

}  // namespace vantor
