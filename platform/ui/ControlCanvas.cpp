// Bitmaps are wrapped in a QImage over their own pixels (no copy): 32-bit bitmaps as
// Format_RGB32 and 24-bit ones as Format_BGR888, which is the byte order they hold.
#include "platform/ui/ControlCanvas.h"

#include "platform/ui/DirectPresenter.h"

#include <QImage>
#include <QPainter>

namespace vantor {

void TControlCanvas::Bind(const TPaintContext* context, int originX, int originY,
                          const TRect& clip) {
    context_ = context;
    originX_ = originX;
    originY_ = originY;
    clip_ = clip;
}

void TControlCanvas::Unbind() {
    context_ = nullptr;
    clip_ = {};
}

std::shared_ptr<TPixelAllocator> TControlCanvas::PreferredAllocator() const {
    if (!context_ || !context_->Presenter) return nullptr;
    return context_->Presenter->Pixels();
}

void TControlCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    if (!context_ || bitmap.Empty()) return;
    const TRect target = TRect{x, y, x + bitmap.Width(), y + bitmap.Height()}.Intersect(clip_);
    if (target.IsEmpty()) return;
    if (context_->Presenter) {
        // The paint area is already within the control; the bound clip narrows it further.
        std::vector<TRect> area;
        const TRect clip = target.Offset(originX_, originY_);
        for (const TRect& r : context_->Area)
            if (const TRect part = r.Intersect(clip); !part.IsEmpty()) area.push_back(part);
        context_->Presenter->Draw(context_->Window, originX_ + x, originY_ + y, bitmap, area);
        return;
    }
    QPainter* painter = context_->Painter;
    if (!painter) return;
    const bool wide = bitmap.PixelFormat() == TPixelFormat::pf32bit;
    const QImage view(bitmap.Bits(), bitmap.Width(), bitmap.Height(), bitmap.Pitch(),
                      wide ? QImage::Format_RGB32 : QImage::Format_BGR888);
    const QPoint at(originX_ + target.Left, originY_ + target.Top);
    const QRect source(target.Left - x, target.Top - y, target.Width(), target.Height());
    if (!bitmap.Transparent) {
        painter->drawImage(at, view, source);
        return;
    }
    // The transparent colour becomes alpha 0; everything else stays opaque.
    QImage keyed = view.copy(source).convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(GetRValue(bitmap.TransparentColor), GetGValue(bitmap.TransparentColor),
                          GetBValue(bitmap.TransparentColor));
    for (int row = 0; row < keyed.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
        for (int col = 0; col < keyed.width(); ++col)
            if ((line[col] & 0xFFFFFF) == (key & 0xFFFFFF)) line[col] = 0;
    }
    painter->drawImage(at, keyed);
}

}  // namespace vantor
