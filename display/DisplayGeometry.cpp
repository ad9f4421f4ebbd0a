// The ratio test is a real division, as the fitted size must agree with what the frame
// composition and the invalidation derive from it; the sizes themselves come from the rounded
// MulDiv.
#include "display/DisplayGeometry.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"

namespace vantor {

TRect FitRect(const TRect& src, const TRect& dst) {
    const int sw = src.Width(), sh = src.Height();
    const int dw = dst.Width(), dh = dst.Height();
    if (sw <= 0 || sh <= 0) return {dst.Left, dst.Top, dst.Left, dst.Top};
    int w, h;
    if (double(dh) / double(sh) > double(dw) / double(sw)) {
        w = dw;
        h = MulDiv(sh, dw, sw);
    } else {
        w = MulDiv(sw, dh, sh);
        h = dh;
    }
    const int left = dst.Left + Half(dw - w);
    const int top = dst.Top + Half(dh - h);
    return {left, top, left + w, top + h};
}

void TileDraw(TCanvas& canvas, const TRect& r, const TPicture* graphic) {
    if (!graphic || !graphic->HasGraphic()) return;
    const int gw = graphic->Width(), gh = graphic->Height();
    const int rows = r.Height() / gh + 1;
    const int cols = r.Width() / gw + 1;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) graphic->DrawOn(canvas, r.Left + j * gw, r.Top + i * gh);
}

}  // namespace vantor
