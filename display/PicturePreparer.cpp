// The fitted size follows the show's rule to the pixel: the ratio test and the quotient are
// formed in long double (80-bit on this target) from a factor held as a double, so 1600 x 1200
// on 1920 x 1080 gives 1439 x 1080, as it always has.
#include "display/PicturePreparer.h"

#include "display/GraphicFile.h"
#include "display/Vantorscreen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Resampler.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

#include <algorithm>
#include <memory>

namespace vantor {
namespace {

TBitmap Filled(int w, int h, TColor color) {
    TBitmap bmp(w, h, TPixelFormat::pf24bit);
    if (color == clBlack) return bmp;  // new bitmaps are black: a 4K fill saved
    bmp.Canvas().Brush.Color = color;
    bmp.Canvas().FillRect(bmp.BoundsRect());
    return bmp;
}

}  // namespace

// The side with the larger ratio limits and gets the control's size, and the other side is divided
// by the same factor and truncated, not rounded. For example, 3840 x 1080 on 1920 x 1080 gives
// ratios 2 and 1, so the result is 1920 x 540.
TPoint TPicturePreparer::FittedSize(int mode, int fullW, int fullH, int w, int h) {
    // With no area on either side there is nothing to fit, so the picture's own size comes back
    // unchanged.
    if (w <= 0 || h <= 0 || fullW <= 0 || fullH <= 0) return {fullW, fullH};
    // Natural size never scales; a side larger than the control is cut to the control, which
    // matches the centred crop in FitPictureTo.
    if (mode == 1) return {std::min(fullW, w), std::min(fullH, h)};
    // Optimise only shrinks, and only when a side overflows; stretch always scales, enlarging too;
    // any other mode leaves the picture at its own size.
    const bool scale = mode == 2 || (mode == 0 && (fullW > w || fullH > h));
    if (!scale) return {fullW, fullH};
    int newW, newH;
    // Ties fall to the height-limited branch.
    if ((long double)fullW / w > (long double)fullH / h) {
        const double f = double(fullW) / w;
        newW = w;
        newH = int((long double)fullH / (long double)f);
    } else {
        const double f = double(fullH) / h;
        newW = int((long double)fullW / (long double)f);
        newH = h;
    }
    // A sliver of a picture keeps at least one pixel, so it stays a picture.
    return {std::max(newW, 1), std::max(newH, 1)};
}

// The decoder calls MinimumSize with the picture's full size and gets back the size it may decode
// down to, so the decode and the later fit agree on the target.
TDecodeOptions TPicturePreparer::DecodeOptionsFor(const TPreparationRequest& request) {
    TDecodeOptions options;
    options.ApplyOrientation = request.UseExifOrientation;
    options.Cancel = request.Cancel;
    const int mode = request.FitMode, w = request.Width, h = request.Height;
    if (mode != 0 && mode != 2) return options;  // natural size needs every pixel
    options.MinimumSize = [mode, w, h](int fullW, int fullH) -> TPoint {
        // This is the same early return as in FitPictureTo, so a picture that already fits is
        // decoded at full scale.
        if (mode == 0 && fullW <= w && fullH <= h) return {fullW, fullH};
        return FittedSize(mode, fullW, fullH, w, h);
    };
    options.ResampleToMinimum = true;  // a JPEG then comes back fitted
    return options;
}

// This is a snapshot of the control taken on the UI thread; Data and Cancel stay null, so the file
// is read from disk and cannot be cancelled.
TPreparationRequest TPicturePreparer::Request(const std::string& fileName) const {
    TPreparationRequest request;
    request.FileName = fileName;
    request.FitMode = c_.FitMode;
    request.Width = c_.Width();
    request.Height = c_.Height();
    request.Color = c_.Color();
    request.UseExifOrientation = c_.UseExifOrientation;
    return request;
}

TPicture TPicturePreparer::DecodeAndFit(const TPreparationRequest& request) {
    TPicture pic;
    TPoint full{};
    if (request.Data)
        LoadGraphicData(request.Color, pic, request.FileName, request.Data->data(),
                        request.Data->size(), DecodeOptionsFor(request), &full);
    else
        LoadGraphicFile(request.Color, pic, request.FileName, DecodeOptionsFor(request), &full);
    // When the decoder reports no full size, the decoded size stands in for it.
    if (full.X <= 0 || full.Y <= 0) full = {pic.Width(), pic.Height()};
    // Cancellation is checked after decoding and before any resampling.
    if (request.Cancel && request.Cancel->load(std::memory_order_relaxed)) throw EDecodeCancelled();
    // A JPEG resampled while decoding already has the fitted size, so FitPictureTo finds nothing
    // left to do.
    FitPictureTo(pic, request.FitMode, full, request.Width, request.Height, request.Color);
    return pic;
}

bool TPicturePreparer::LoadPictureFile(const std::string& fileName) {
    return Prepare(Request(fileName));
}

// Decoding fills a local picture, so a failure here leaves the control's Picture as it was.
bool TPicturePreparer::Prepare(const TPreparationRequest& request) {
    try {
        return Finish(DecodeAndFit(request));
    } catch (const std::exception& e) {
        TLog::Write("picture skipped: " + request.FileName + ": " + e.what());
        return false;
    }
}

// Any step that raises stops the ones after it, but the steps before it stay applied, so Picture
// may be only partly prepared.
bool TPicturePreparer::Finish(const TPicture& fitted) {
    try {
        c_.Picture().Assign(fitted);
        // This is recorded before placing and padding enlarge the bitmap; CaptionOrigin reads its
        // height to put captions above or below the picture itself.
        c_.ContentRect = {0, 0, c_.Picture().Width(), c_.Picture().Height()};
        PlacePicture();
        CaptionPicture();
        RememberPicture();
        PadPicture();
        return true;
    } catch (const std::exception& e) {
        TLog::Write(std::string("picture not placed: ") + e.what());
        return false;
    }
}

void TPicturePreparer::FitPicture(int mode, TPoint fullSize) {
    FitPictureTo(c_.Picture(), mode, fullSize, c_.Width(), c_.Height(), c_.Color());
}

void TPicturePreparer::FitPictureTo(TPicture& pic, int mode, TPoint fullSize, int w, int h,
                                    TColor color) {
    const int picW = fullSize.X, picH = fullSize.Y;
    if (mode == 0 || mode == 2) {
        if (mode == 0 && picW <= w && picH <= h) return;
        const TPoint size = FittedSize(mode, picW, picH, w, h);
        if (pic.Width() == size.X && pic.Height() == size.Y) return;  // fitted while decoded
        pic.SetBitmap(TResampler::Resize(pic.Bitmap(), size.X, size.Y));
    } else if (mode == 1) {
        // A picture that fits is left at its own size here; centring it on the control is
        // PlacePicture's or CaptionPicture's work.
        if (picW <= w && picH <= h) return;
        // Natural size is decoded at full scale, so Picture's size is the picture's own.
        const int pw = pic.Width(), ph = pic.Height();
        TBitmap bmp = Filled(w, h, color);
        // An overflowing side is cropped around its centre, and a short side is centred in the
        // fill colour. For example, pw 2000 on w 1920 copies 1920 columns from half of 80 in.
        const int sx = pw > w ? Half(pw - w) : 0, sw = pw > w ? w : pw;
        const int dx = pw > w ? 0 : Half(w - pw);
        const int sy = ph > h ? Half(ph - h) : 0, sh = ph > h ? h : ph;
        const int dy = ph > h ? 0 : Half(h - ph);
        bmp.Canvas().CopyRect({dx, dy, dx + sw, dy + sh}, pic.Bitmap(), {sx, sy, sx + sw, sy + sh});
        pic.SetBitmap(std::move(bmp));
    }
}

void TPicturePreparer::PlacePicture() {
    TPicture& pic = c_.Picture();
    const int w = c_.Width(), h = c_.Height();
    const int picW = pic.Width(), picH = pic.Height();
    // A random position needs room on at least one side; a picture that fills the control on both
    // sides is centred instead.
    const bool random = c_.RandomPosition && (picW < w || picH < h);
    const bool background = c_.FrameBgMode != 0;
    if (!random && !background) return;

    TBitmap bmp = Filled(w, h, c_.Color());
    const TPicture* frameBg = c_.FrameBgPicture();
    if (background && frameBg && frameBg->HasGraphic()) {
        // Mode 1 tiles the frame background; any other non-zero mode stretches it over the whole
        // bitmap.
        if (c_.FrameBgMode == 1) {
            // The frame background as a brush pattern anchored at the top-left corner.
            const TBitmap& tile = frameBg->Bitmap();
            for (int y = 0; y < h; y += tile.Height())
                for (int x = 0; x < w; x += tile.Width()) bmp.Canvas().Draw(x, y, tile);
        } else {
            frameBg->StretchDrawOn(bmp.Canvas(), bmp.BoundsRect());
        }
    }
    int x, y;
    if (random) {
        // x is drawn before y, always from the free width and height; a side with no room passes
        // zero.
        x = int(Rand(uint32_t(std::max(0, w - picW))));
        y = int(Rand(uint32_t(std::max(0, h - picH))));
    } else {
        x = Half(w - picW);
        y = Half(h - picH);
    }
    pic.DrawOn(bmp.Canvas(), x, y);
    pic.SetBitmap(std::move(bmp));
}

void TPicturePreparer::CaptionPicture() {
    // The picture is centred on a control-sized bitmap first, so the caption's coordinates are
    // control coordinates.
    if (c_.CaptionText.empty() || c_.CaptionPosition == 0) return;
    TPicture& pic = c_.Picture();
    const int w = c_.Width(), h = c_.Height();
    TBitmap bmp = Filled(w, h, c_.Color());
    pic.DrawOn(bmp.Canvas(), Half(w - pic.Width()), Half(h - pic.Height()));
    DrawCaption(bmp.Canvas());
    pic.SetBitmap(std::move(bmp));
}

TPoint TPicturePreparer::CaptionOrigin(TPoint extent) const {
    const int w = c_.Width(), h = c_.Height();
    const int tw = extent.X, th = extent.Y;
    int x, y;
    // Free placement clamps negative coordinates to 0. A coordinate past the control's edge moves
    // the caption to that edge less its extent; one that is inside but overflows is kept.
    if (c_.CaptionPosition == 5) {
        x = std::max(c_.CaptionX, 0);
        y = std::max(c_.CaptionY, 0);
        if (x > w) x = w - tw;
        if (y > h) y = h - th;
        return {x, y};
    }
    x = Half(w - tw);
    const int ch = c_.ContentRect.Height();
    const int l = th + 10;
    const int top = Half(h - ch);
    // For example, h 1080, content height 900 and text height 30 give a top of half of 180 (90).
    // Position 1 gives 90 + 900 + 10 = 1000, and position 2 gives 90 - 40 = 50.
    switch (c_.CaptionPosition) {
        case 1:
            y = top + ch + 10;
            break;
        case 2:
            y = top - l;
            break;
        case 4:
            y = 10;
            break;
        default:
            y = h - l;
            break;  // 3, and any code without a place of its own
    }
    // Every position other than 5 keeps the caption at least 10 pixels from the top and from the
    // bottom line.
    if (y < 10) y = 10;
    if (y > h - l) y = h - l;
    if (x < 0) x = 0;
    return {x, y};
}

void TPicturePreparer::DrawCaption(TCanvas& canvas) {
    if (c_.CaptionText.empty() || c_.CaptionPosition == 0) return;
    TCanvasLock lock(canvas);
    const TPoint at = CaptionOrigin(TextRenderer::TextExtent(c_.CaptionFont, c_.CaptionText));
    TextRenderer::TextOut(canvas, c_.CaptionFont, at.X, at.Y, c_.CaptionText);
}

void TPicturePreparer::RememberPicture() {
    // Only the first picture is kept here; after that, PadPicture replaces PrevPicture on each
    // call.
    if (!c_.PrevPicture()) c_.SetPrevPicture(std::make_unique<TPicture>(c_.Picture()));
}

void TPicturePreparer::PadPicture() {
    // With a frame background the picture is already control-sized, so it is not padded.
    if (c_.FrameBgMode != 0) return;
    TPicture& pic = c_.Picture();
    const int picW = pic.Width(), picH = pic.Height();
    TRect r = c_.ClientRect();
    if (!c_.PadToClient) {
        const TPicture* prev = c_.PrevPicture();
        r = {0, 0, prev ? prev->Width() : 0, prev ? prev->Height() : 0};
    }
    const bool pad = c_.PadToClient || r.Width() > picW || r.Height() > picH;
    TBitmap padded;
    if (pad) {
        // The frame is 3 pixels larger than the larger of the two sizes, with the picture offset
        // by 1. For example, picW 1000 against width 1920 gives nw 1923 and x (923 / 2) + 1 = 462.
        const int nw = std::max(r.Width(), picW) + 3;
        const int nh = std::max(r.Height(), picH) + 3;
        const int x = (nw - picW) / 2 + 1;
        const int y = (nh - picH) / 2 + 1;
        padded = Filled(nw, nh, c_.Color());
        padded.Canvas().CopyRect({x, y, x + picW, y + picH}, pic.Bitmap(), {0, 0, picW, picH});
    }
    // The unpadded picture is stored, so the next call compares against this picture's own size.
    c_.SetPrevPicture(std::make_unique<TPicture>(pic));
    if (pad) pic.SetBitmap(std::move(padded));
}

}  // namespace vantor
