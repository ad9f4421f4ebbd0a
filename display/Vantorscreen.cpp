// Construction, property setters, geometry and painting of the display control. A setter that
// repaints only invalidates; the paint itself happens when the platform asks for it, on the UI
// thread, and never nests (Painting).
#include "display/Vantorscreen.h"

#include "effects/StyleTable.h"

#include "display/AnimateThread.h"
#include "display/DisplayGeometry.h"
#include "display/PicturePreparer.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"
#include "platform/ui/UiCallQueue.h"

namespace vantor {

// Starts with an empty screen frame and a 32-bit paint buffer of no size, which the first Paint
// gives the client size; both pictures report their changes back to this control.
TCustomVantorscreen::TCustomVantorscreen(QWidget* owner)
    : TGraphicControl(owner),
      screenBitmap_(std::make_unique<TBitmap>()),
      paintBuffer_(std::make_unique<TBitmap>(0, 0, TPixelFormat::pf32bit)),
      picture_(std::make_unique<TPicture>()),
      bgPicture_(std::make_unique<TPicture>()) {
    picture_->OnChange = [this] { PictureChanged(); };
    bgPicture_->OnChange = [this] { BgPictureChanged(); };
    SetOpaque(true);
    // Keeps the current position and gives the control a default size of 100 x 100.
    SetBounds(Left(), Top(), 100, 100);
}

TCustomVantorscreen::~TCustomVantorscreen() {
    // Set first, so the hand-overs that run while the workers are waited for fire no events and
    // invalidate nothing on a control being torn down.
    destroying_ = true;
    // Every worker is told to end before any is waited for, so the wait below does not sit through
    // a whole show.
    for (auto& w : workers_) w->Terminate();
    ReapWorkers(true);  // waits, running the workers' hand-overs (DoComplete among them)
    // A transition still marked busy after the workers are gone (loop engine or paused) drops its
    // working images here; with destroying_ set, OnComplete is not fired.
    if (busy_) DoComplete();
    // The pictures' callbacks capture this, so they are cleared before the members holding those
    // pictures are destroyed.
    picture_->OnChange = nullptr;
    bgPicture_->OnChange = nullptr;
}

TPicture& TCustomVantorscreen::EnsureFrameBgPicture() {
    if (!frameBgPicture_) frameBgPicture_ = std::make_unique<TPicture>();
    return *frameBgPicture_;
}

// --- setters -----------------------------------------------------------------------------

void TCustomVantorscreen::SetAutoSize(bool value) {
    if (value == autoSize_) return;
    autoSize_ = value;
    // Turning AutoSize on resizes at once; turning it off leaves the current size.
    if (value) AutoSizeToPicture();
}

void TCustomVantorscreen::SetBgMode(TBackgroundMode value) {
    if (value == bgMode_) return;
    bgMode_ = value;
    // Only a background picture that is actually drawn changes the screen, and no invalidation is
    // issued from inside a paint.
    if (bgPicture_->HasGraphic() && !painting_) Invalidate();
}

void TCustomVantorscreen::SetBgPicture(const TPicture* value) {
    if (value)
        bgPicture_->Assign(*value);
    else
        bgPicture_->Clear();
}

void TCustomVantorscreen::SetPicture(const TPicture* value) {
    if (value)
        picture_->Assign(*value);
    else
        picture_->Clear();
}

void TCustomVantorscreen::SetCenter(bool value) {
    if (value == center_) return;
    center_ = value;
    // Without a picture the position is left alone; WMSize and PrepareTransition recompute it once
    // there is one.
    if (picture_->HasGraphic()) {
        UpdatePictureRect();
        if (!screenBitmap_->Empty() && !painting_) Invalidate();
    }
}

void TCustomVantorscreen::SetStretch(bool value) {
    if (value == stretch_) return;
    stretch_ = value;
    if (!screenBitmap_->Empty() && !painting_) Invalidate();
}

void TCustomVantorscreen::SetStretchFine(bool value) {
    if (value == stretchFine_) return;
    stretchFine_ = value;
    if (!screenBitmap_->Empty() && !painting_) Invalidate();
}

void TCustomVantorscreen::SetStep(uint16_t value) {
    // A step of at least 1 keeps StepFrame moving, so an animation always reaches its end: 0
    // becomes 1 and 250 becomes 100.
    step_ = value == 0 ? 1 : (value > 100 ? 100 : value);
}

// --- change handlers and size ------------------------------------------------------------

void TCustomVantorscreen::PictureChanged() {
    // During destruction a picture change neither resizes the control nor fires OnChange.
    if (destroying_) return;
    if (picture_->HasGraphic() && autoSize_) AutoSizeToPicture();
    if (OnChange) OnChange(this);
}

void TCustomVantorscreen::BgPictureChanged() {
    if (bgMode_ != TBackgroundMode::bmNone && !painting_) Invalidate();
}

void TCustomVantorscreen::AutoSizeToPicture() {
    // A control aligned by its parent keeps the size the alignment gives it.
    if (!picture_->HasGraphic() || Align() != TAlign::alNone) return;
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TCustomVantorscreen::WMSize() {
    if (!picture_->HasGraphic()) return;
    UpdatePictureRect();
    if (!screenBitmap_->Empty() && !painting_) Invalidate();
}

// --- geometry ----------------------------------------------------------------------------

void TCustomVantorscreen::UpdatePictureRect() {
    if (screenBitmap_->Empty()) return;
    const int w = screenBitmap_->Width(), h = screenBitmap_->Height();
    // PictureRect takes the size of ScreenBitmap, not of the picture; it sits at 0,0 unless Center
    // moves it by half the spare client width and height.
    PictureRect = {0, 0, w, h};
    if (center_)
        PictureRect = PictureRect.Offset(Half(ClientWidth() - w), Half(ClientHeight() - h));
}

void TCustomVantorscreen::InvalidatePictureRect(TRect r) {
    // Stretched, r is scaled from PictureRect's size to the target with MulDiv: a 400 x 300 frame
    // in an 800 x 600 client at 0,0 turns {10,20,30,40} into {20,40,60,80}.
    if (stretch_) {
        const TRect t = stretchFine_ ? FitRect(PictureRect, ClientRect()) : ClientRect();
        const int pw = PictureRect.Width(), ph = PictureRect.Height();
        r = {t.Left + MulDiv(r.Left, t.Width(), pw), t.Top + MulDiv(r.Top, t.Height(), ph),
             t.Left + MulDiv(r.Right, t.Width(), pw), t.Top + MulDiv(r.Bottom, t.Height(), ph)};
    } else {
        // Unstretched, PictureRect is only off 0,0 when centred, so the offset is needed only
        // then; clipping keeps the invalidation inside the frame.
        if (center_) r = r.Offset(PictureRect.Left, PictureRect.Top);
        r = r.Intersect(PictureRect);
    }
    if (destroying_) return;
    // The parent is invalidated in its own coordinates, hence the offset by the control's
    // position.
    InvalidateParentRect(r.Offset(Left(), Top()));
}

void TCustomVantorscreen::InvalidatePictureRects(const std::vector<TRect>& rects) {
    if (stretch_) {
        // Scaled rectangles go one at a time through InvalidatePictureRect.
        for (const TRect& r : rects) InvalidatePictureRect(r);
        return;
    }
    std::vector<TRect> moved;
    moved.reserve(rects.size());
    for (TRect r : rects) {
        if (center_) r = r.Offset(PictureRect.Left, PictureRect.Top);
        r = r.Intersect(PictureRect);
        // Rectangles clipped away entirely are dropped, so the parent gets no empty invalidations.
        if (!r.IsEmpty()) moved.push_back(r.Offset(Left(), Top()));
    }
    if (destroying_) return;
    InvalidateParentRects(moved);
}

void TCustomVantorscreen::ClearPicture() {
    // The frame is kept during a transition, and while its canvas is locked elsewhere (TryLock
    // fails); an empty frame makes Paint draw only the background.
    if (busy_ || screenBitmap_->Empty()) return;
    if (!screenBitmap_->Canvas().TryLock()) return;
    screenBitmap_->Canvas().Unlock();
    screenBitmap_ = std::make_unique<TBitmap>();
    Invalidate();
}

// --- painting ----------------------------------------------------------------------------

void TCustomVantorscreen::WMPaint() {
    // Prevents nested paints, and a paint request off the UI thread is ignored.
    if (painting_ || !TUiCallQueue::OnUiThread()) return;
    painting_ = true;
    try {
        PaintHandler();
    } catch (...) {
        painting_ = false;
        throw;
    }
    painting_ = false;
}

TRect TCustomVantorscreen::FrameTarget(const TRect& client) const {
    // An empty target makes ComposeBackground fill the whole client.
    if (screenBitmap_->Empty()) return {};
    if (!stretch_)
        return {PictureRect.Left, PictureRect.Top, PictureRect.Left + screenBitmap_->Width(),
                PictureRect.Top + screenBitmap_->Height()};
    return stretchFine_ ? FitRect(PictureRect, client) : client;
}

// Fills the area around the frame with Color and draws the background picture. Without a
// background picture the frame covers its own rectangle completely, so only the rest is
// filled: the screen is the same and a full-screen paint fills almost nothing.
void TCustomVantorscreen::ComposeBackground(TCanvas& canvas, const TRect& client,
                                            const TRect& frame) {
    canvas.Brush.Color = Color();
    const TPicture& bg = *bgPicture_;
    const bool drawBg = bg.HasGraphic() && bgMode_ != TBackgroundMode::bmNone;
    const TRect f = frame.Intersect(client);
    // Otherwise four strips surround the frame: client 0,0,400,300 with frame 100,50,300,250 fills
    // 400 x 50 above, 400 x 50 below, then 100 x 200 left and 100 x 200 right.
    if (drawBg || f.IsEmpty()) {
        canvas.FillRect(client);
    } else {
        canvas.FillRect({client.Left, client.Top, client.Right, f.Top});
        canvas.FillRect({client.Left, f.Bottom, client.Right, client.Bottom});
        canvas.FillRect({client.Left, f.Top, f.Left, f.Bottom});
        canvas.FillRect({f.Right, f.Top, client.Right, f.Bottom});
    }
    if (!drawBg) return;
    switch (bgMode_) {
        case TBackgroundMode::bmTiled:
            TileDraw(canvas, client, &bg);
            break;
        case TBackgroundMode::bmStretched:
            bg.StretchDrawOn(canvas, client);
            break;
        case TBackgroundMode::bmCentered:
            // A background larger than the client gets a negative offset and is cropped on both
            // sides.
            bg.DrawOn(canvas, Half(client.Width() - bg.Width()),
                      Half(client.Height() - bg.Height()));
            break;
        case TBackgroundMode::bmNone:
            break;
    }
}

void TCustomVantorscreen::Paint() {
    TBitmap& buffer = *paintBuffer_;
    const TRect client = ClientRect();
    // Only the invalidated part is recomposed, unless the buffer is resized below.
    TRect area = PaintRect().Intersect(client);
    // On a window that draws directly the buffer lives where the display server reads it.
    buffer.SetAllocator(Canvas().PreferredAllocator());
    bool resized = false;
    if (buffer.Width() != client.Width() || buffer.Height() != client.Height()) {
        buffer.SetSize(client.Width(), client.Height());
        area = client;  // a resized buffer holds nothing worth keeping
        resized = true;
    }
    TCanvas& canvas = buffer.Canvas();
    if (!area.IsEmpty()) {
        // Bumped only when something was actually composed into the buffer.
        ++paintGeneration_;
        TCanvasLock lock(canvas);
        // Only the invalidated rectangles are composed: a frame that changed a thin ring or a
        // few bars costs that much, not its bounding box.
        const std::vector<TRect>& parts = PaintArea();
        // After a resize the invalidated rectangles no longer describe the buffer, so the whole
        // client is drawn unclipped.
        const bool several = !resized && parts.size() > 1;
        const bool clipped = area != client || several;
        if (clipped)
            canvas.SetClipRegion(several
                                     ? TRegion::FromRects(parts).Intersect(TRegion::FromRect(area))
                                     : TRegion::FromRect(area));
        try {
            const TRect frame = FrameTarget(client);
            ComposeBackground(canvas, client, frame);
            if (!screenBitmap_->Empty()) {
                if (!stretch_)
                    canvas.Draw(PictureRect.Left, PictureRect.Top, *screenBitmap_);
                else
                    canvas.StretchDraw(frame, *screenBitmap_);
            }
        } catch (...) {
            // The clip is removed on every path, so later drawing on the buffer is not confined to
            // this paint's area.
            if (clipped) canvas.SetClipRegion(std::nullopt);
            throw;
        }
        if (clipped) canvas.SetClipRegion(std::nullopt);
    }
    // The whole buffer is copied to the screen even when only part was recomposed; the rest still
    // holds what the screen showed.
    TControlCanvas& screen = Canvas();
    screen.Lock();
    try {
        buffer.Transparent = Transparent;
        if (Transparent) buffer.TransparentColor = TransparentColor;
        screen.Draw(0, 0, buffer);
    } catch (...) {
        screen.Unlock();
        throw;
    }
    screen.Unlock();
}

// --- preparation -------------------------------------------------------------------------

bool TCustomVantorscreen::LoadPictureFile(const std::string& fileName) {
    // Each call works through a fresh preparer bound to this control.
    return TPicturePreparer(*this).LoadPictureFile(fileName);
}

void TCustomVantorscreen::DrawCaption(TCanvas& canvas) {
    TPicturePreparer(*this).DrawCaption(canvas);
}

const char* TCustomVantorscreen::StyleRoute() const {
    const TStyleRow* row = FindStyle(style_);
    // A style with no row in the table gives an empty route name.
    return row ? RouteName(row->Route()) : "";
}

}  // namespace vantor
