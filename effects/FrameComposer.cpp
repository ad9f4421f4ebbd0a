// Every frame starts from a full copy of OldBitmap; the style's step then adds rectangle pieces,
// builds a region or draws directly, and one common tail finishes all built-in styles. The copies
// run through the frame kernels; only a clip region set on ScreenBitmap's canvas or a transparent
// source sends a copy through TCanvas instead. Locks are RAII holders, so a failing hook or
// procedure still releases them in the reverse order of taking.
#include "effects/FrameComposer.h"

#include "effects/FrameChanges.h"
#include "effects/FrameGeometry.h"
#include "effects/FrameKernels.h"
#include "effects/RectangleStyles.h"
#include "effects/RegionDraw.h"
#include "effects/RegionStyles.h"
#include "effects/StyleTable.h"
#include "platform/graphics/Canvas.h"

#include <optional>
#include <utility>

namespace vantor {

namespace {

bool CanvasFree(TBitmap& dst, const TBitmap& src) {
    return !src.Transparent && !dst.Canvas().ClipRegion().has_value();
}

// Draws src onto dst at (0, 0).
void DrawWhole(TBitmap& dst, const TBitmap& src) {
    if (CanvasFree(dst, src))
        CopyWholePixels(dst, src);
    else
        dst.Canvas().Draw(0, 0, src);
}

}  // namespace

int TFrameComposer::NewFrame() {
    const TStyleRow* row = FindStyle(Style);
    if (row && row->Route() == TStyleRoute::Catalogue) {
        CatalogueRoute(*row);
        return Progress;
    }
    return BuiltInRoute(row);
}

void TFrameComposer::Invalidate(const TRect& r) {
    if (InvalidatePictureRect) InvalidatePictureRect(r);
}

void TFrameComposer::InvalidateAll(const std::vector<TRect>& rects) {
    if (InvalidatePictureRects) {
        if (!rects.empty()) InvalidatePictureRects(rects);
        return;
    }
    for (const TRect& r : rects) Invalidate(r);
}

void TFrameComposer::Fire(const TCustomDrawHook& hook) {
    if (hook) hook(NewBitmap, ScreenBitmap);
}

void TFrameComposer::CatalogueRoute(const TStyleRow& row) {
    TCanvasLock newLock(NewBitmap.Canvas());
    TCanvasLock screenLock(ScreenBitmap.Canvas());
    {
        TCanvasLock oldLock(OldBitmap.Canvas());
        DrawWhole(ScreenBitmap, OldBitmap);
    }
    Fire(OnBeforeNewFrame);
    const TRect R{0, 0, NewBitmap.Width(), NewBitmap.Height()};
    if (Progress >= 100) {
        DrawWhole(ScreenBitmap, NewBitmap);
    } else if (Progress > 0 && !R.IsEmpty()) {
        // A style whose procedure is missing shows the frame as Progress 0 would.
        if (row.Proc) row.Proc(ScreenBitmap, NewBitmap, R, Step, Progress);
    }
    // The procedures draw as they like: the whole picture changes (the family's frames are
    // sent whole).
    if (Changes) Changes->Forget();
    Invalidate(R);
    Fire(OnAfterNewFrame);
}

int TFrameComposer::BuiltInRoute(const TStyleRow* row) {
    DrawWhole(ScreenBitmap, OldBitmap);
    Fire(OnBeforeNewFrame);

    const int W = NewBitmap.Width(), H = NewBitmap.Height();
    TRect D{0, 0, W, H}, Q = D, shown = D;
    const FrameGeometry g = EffectExtents(D, Step, Progress);
    int progress = Progress;
    std::optional<TRegion> region;
    const bool rectangle = row && row->Route() == TStyleRoute::Rectangle;
    // What this frame draws, for Changes: the new picture in place, and anything else.
    std::vector<TRect> inPlace, other;
    bool described = true;
    const auto note = [&](const TRectPiece& p) {
        if (!Changes) {
            Invalidate(p.D);
        } else if (p.InPlace()) {
            inPlace.push_back(p.D);
        } else {
            const TRect& s = p.Shown;
            other.push_back(p.Mirrored ? TRect{s.Left - 2, s.Top - 2, s.Right + 2, s.Bottom + 2}
                                       : s);
        }
    };

    if (Style == 0) {
        if (OnCustomDraw) {
            Fire(OnCustomDraw);
            described = false;
        } else {
            // The new picture at once; the tail draws it since Progress is now 100.
            region = TRegion::FromRect(D);
            progress = 100;
        }
    } else if (W == 0 || H == 0) {
        // A picture without area: nothing to bring in, and no style divides by its size.
    } else if (row) {
        // A family whose frames are sent whole draws as it likes: its frames are not described.
        described = !row->Traits().WholeFrames;
        switch (row->Route()) {
            case TStyleRoute::Rectangle: {
                const TRectPiece last =
                    RectangleStyleStep(row->Rectangle, g, ScreenBitmap, NewBitmap, note);
                D = last.D;
                Q = last.Q;
                shown = last.Shown;
                if (Changes && progress > 0 && progress < 100) note(last);
                break;
            }
            case TStyleRoute::Direct:
                row->Direct(g, ScreenBitmap, NewBitmap);
                break;
            case TStyleRoute::Region:
                region = BuildStyleRegion(*row, g);
                break;
            case TStyleRoute::Catalogue:
                break;  // served by CatalogueRoute
        }
    }

    std::optional<TRegion> regionInPlace;
    if (progress >= 100) {
        DrawWhole(ScreenBitmap, NewBitmap);
    } else if (progress > 0) {
        if (rectangle) {
            ScaledCopy(ScreenBitmap, D, NewBitmap, Q);
        } else if (region) {
            if (Changes) regionInPlace = *region;
            DrawPictureThroughRegion(ScreenBitmap, NewBitmap, std::move(*region));
        }
    }
    region.reset();
    if (!Changes) {
        Invalidate(shown);
    } else if (!described) {
        Changes->Forget();
        Invalidate({0, 0, W, H});
    } else {
        const TRect picture{0, 0, W, H};
        if (progress >= 100) {
            inPlace.assign(1, picture);
            other.clear();
        }
        TRegion newInPlace =
            regionInPlace ? std::move(*regionInPlace) : TRegion::FromRects(inPlace);
        InvalidateAll(Changes->Next(picture, std::move(newInPlace), TRegion::FromRects(other)));
    }
    Fire(OnAfterNewFrame);
    if (!Painting && Update) Update();
    return progress;
}

}  // namespace vantor
