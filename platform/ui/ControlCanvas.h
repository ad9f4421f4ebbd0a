// TControlCanvas: the canvas of a non-windowed control. It draws onto the parent window, and
// only while the parent paints: the platform binds it to the paint context for the length of
// one paint, clipped to the area that was invalidated and to the control's bounds, so nothing
// outside that area reaches the screen. Drawing while unbound does nothing. Like a bitmap's
// canvas it carries a recursive lock.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

#include <mutex>

class QPainter;

namespace vantor {

class TControlCanvas {
public:
    TControlCanvas() = default;
    TControlCanvas(const TControlCanvas&) = delete;
    TControlCanvas& operator=(const TControlCanvas&) = delete;

    // Unscaled copy of bitmap with its top-left corner at (x, y) in control coordinates.
    // A 32-bit bitmap reaches the screen without conversion; bitmap.Transparent leaves out
    // pixels of bitmap.TransparentColor.
    void Draw(int x, int y, const TBitmap& bitmap);

    // The paint area in control coordinates while bound, else empty.
    TRect ClipRect() const { return painter_ ? clip_ : TRect{}; }
    bool Bound() const { return painter_ != nullptr; }

    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    bool TryLock() { return mutex_.try_lock(); }

    // Used by the platform's paint handling.
    void Bind(QPainter* painter, int originX, int originY, const TRect& clip);
    void Unbind();

private:
    QPainter* painter_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    TRect clip_{};
    std::recursive_mutex mutex_;
};

}  // namespace vantor
