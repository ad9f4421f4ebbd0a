// A picture shares its decoded bitmap between copies: the bitmap is only ever handed out as
// const and every change installs a new one, so copying a picture (PrevPicture, Assign) costs
// no pixel copy. Opaque pictures draw through the canvas's own copies; pictures with a mask
// blend here, one clipped rectangle at a time.
#include "platform/graphics/Picture.h"

#include "platform/graphics/Canvas.h"

#include <stdexcept>

namespace vantor {
namespace {

// The parts of r that the canvas may draw on: inside its bitmap and its clip region.
std::vector<TRect> DrawableRects(TCanvas& canvas, const TRect& r) {
    std::vector<TRect> rects;
    const TRect inside = r.Intersect(canvas.Target().BoundsRect());
    if (inside.IsEmpty()) return rects;
    if (!canvas.ClipRegion()) {
        rects.push_back(inside);
        return rects;
    }
    canvas.ClipRegion()->Intersect(TRegion::FromRect(inside)).ForEachRect([&](const TRect& c) {
        rects.push_back(c);
    });
    return rects;
}

inline void Blend(uint8_t* dst, const uint8_t* src, unsigned a) {
    if (a == 255) {
        dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
    } else if (a != 0) {
        for (int c = 0; c < 3; ++c) dst[c] = uint8_t((src[c] * a + dst[c] * (255 - a) + 127) / 255);
    }
}

}  // namespace

TPicture::TPicture(const TPicture& other) : graphic_(other.graphic_), mask_(other.mask_) {}

TPicture& TPicture::operator=(const TPicture& other) {
    Assign(other);
    return *this;
}

const TBitmap& TPicture::Bitmap() const {
    static const TBitmap empty;
    return graphic_ ? *graphic_ : empty;
}

void TPicture::Assign(const TPicture& other) {
    if (this != &other) {
        graphic_ = other.graphic_;
        mask_ = other.mask_;
    }
    Changed();
}

void TPicture::SetBitmap(TBitmap bitmap, std::vector<uint8_t> mask) {
    if (!mask.empty() && mask.size() != size_t(bitmap.Width()) * size_t(bitmap.Height()))
        throw std::invalid_argument("picture mask does not match the bitmap's size");
    if (bitmap.PixelFormat() != TPixelFormat::pf24bit) bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    graphic_ = std::make_shared<TBitmap>(std::move(bitmap));
    mask_ = std::move(mask);
    Changed();
}

void TPicture::Clear() {
    graphic_.reset();
    mask_.clear();
    Changed();
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}

void TPicture::DrawOn(TCanvas& canvas, int x, int y) const {
    if (!HasGraphic()) return;
    if (mask_.empty()) {
        canvas.Draw(x, y, *graphic_);
        return;
    }
    TCanvasLock lock(canvas);
    TBitmap& dst = canvas.Target();
    const int bpp = dst.BytesPerPixel();
    const int w = graphic_->Width();
    for (const TRect& c : DrawableRects(canvas, TRect{x, y, x + w, y + graphic_->Height()})) {
        for (int dy = c.Top; dy < c.Bottom; ++dy) {
            const int sy = dy - y;
            const uint8_t* src = graphic_->ScanLine(sy);
            const uint8_t* m = mask_.data() + size_t(sy) * size_t(w);
            uint8_t* row = dst.ScanLine(dy);
            for (int dx = c.Left; dx < c.Right; ++dx)
                Blend(row + ptrdiff_t(dx) * bpp, src + ptrdiff_t(dx - x) * 3, m[dx - x]);
        }
    }
}

void TPicture::StretchDrawOn(TCanvas& canvas, const TRect& r) const {
    if (!HasGraphic()) return;
    if (mask_.empty()) {
        canvas.StretchDraw(r, *graphic_);
        return;
    }
    if (r.IsEmpty()) return;
    TCanvasLock lock(canvas);
    TBitmap& dst = canvas.Target();
    const int bpp = dst.BytesPerPixel();
    const int w = graphic_->Width();
    const int h = graphic_->Height();
    // The same row and column choice as the canvas's scaled copy: floor(i * source / target).
    for (const TRect& c : DrawableRects(canvas, r)) {
        for (int dy = c.Top; dy < c.Bottom; ++dy) {
            const int sy = int(int64_t(dy - r.Top) * h / r.Height());
            const uint8_t* src = graphic_->ScanLine(sy);
            const uint8_t* m = mask_.data() + size_t(sy) * size_t(w);
            uint8_t* row = dst.ScanLine(dy);
            for (int dx = c.Left; dx < c.Right; ++dx) {
                const int sx = int(int64_t(dx - r.Left) * w / r.Width());
                Blend(row + ptrdiff_t(dx) * bpp, src + ptrdiff_t(sx) * 3, m[sx]);
            }
        }
    }
}

}  // namespace vantor
