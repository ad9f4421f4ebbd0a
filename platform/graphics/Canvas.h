// TCanvas: drawing onto one bitmap. Every call intersects with the bitmap and with the clip
// region first and returns early when nothing is left. The scaled copy maps whole rows and
// columns (dropped or repeated, never blended) and falls back to straight row copies when the
// sizes match; a negative extent mirrors along that axis. Each canvas carries a recursive lock
// with try-lock, which the display control and the catalogue styles take around their drawing.
#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Region.h"

#include <mutex>
#include <optional>

namespace vantor {

class TBitmap;

struct TBrush {
    TColor Color = clWhite;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& target);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TBitmap& Target() { return target_; }

    TBrush Brush;

    // Fills r (clipped) with Brush.Color.
    void FillRect(const TRect& r);

    // Unscaled copy of the whole of src with its top-left corner at (x, y). Honours
    // src.Transparent / src.TransparentColor.
    void Draw(int x, int y, const TBitmap& src);

    // Scaled copy of the whole of src onto dst (rows and columns dropped or repeated).
    void StretchDraw(const TRect& dst, const TBitmap& src);

    // Scaled copy of src's rectangle srcRect onto this canvas's rectangle dst. src may be this
    // canvas's own bitmap: the copy then reads the content as it stood before the copy began.
    void CopyRect(const TRect& dst, const TBitmap& src, const TRect& srcRect);

    // The platform's stretching copy with corner-and-extent arguments. A negative destination
    // extent mirrors along that axis and covers the pixels from x + w + 1 through x (so a
    // mirrored rectangle passed as (R + 1, L - 1 - (R + 1)) fills columns L through R + 1).
    // Destination column i of the covered span (counted from its left) reads source column
    // sx + floor(i * sw / |dw|) (mirrored: counted from the far side), likewise for rows. A
    // negative source extent mirrors too, counting source columns down from sx. Destination
    // pixels whose source pixel lies outside src are left as they are.
    void StretchBlt(int dx, int dy, int dw, int dh, const TBitmap& src, int sx, int sy, int sw,
                    int sh);

    // Clip region in this bitmap's coordinates; drawing outside it is skipped. nullopt removes it.
    void SetClipRegion(std::optional<TRegion> region);
    const std::optional<TRegion>& ClipRegion() const { return clip_; }

    // Recursive per-canvas lock.
    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    bool TryLock() { return mutex_.try_lock(); }

private:
    TBitmap& target_;
    std::optional<TRegion> clip_;
    std::recursive_mutex mutex_;
};

// RAII holder of a canvas lock.
class TCanvasLock {
public:
    explicit TCanvasLock(TCanvas& canvas) : canvas_(canvas) { canvas_.Lock(); }
    ~TCanvasLock() { canvas_.Unlock(); }
    TCanvasLock(const TCanvasLock&) = delete;
    TCanvasLock& operator=(const TCanvasLock&) = delete;

private:
    TCanvas& canvas_;
};

}  // namespace vantor
