// TControlCanvas: the canvas of a non-windowed control. It draws onto the parent window, and
// only while the parent paints: the platform binds it to the paint context for the length of
// one paint, clipped to the area that was invalidated and to the control's bounds, so nothing
// outside that area reaches the screen. Drawing while unbound does nothing. Like a bitmap's
// canvas it carries a recursive lock. On a window that draws directly (TDirectWindow) the
// canvas puts bitmaps straight onto the X window, and offers the memory that makes that cheap.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>
#include <mutex>
#include <vector>

class QPainter;

namespace vantor {

class TDirectPresenter;

// What one paint draws onto: Qt's painter (already clipped to the paint area), or a direct
// presenter with the window and the paint area's rectangles in window coordinates.
struct TPaintContext {
    QPainter* Painter = nullptr;
    TDirectPresenter* Presenter = nullptr;
    unsigned long Window = 0;
    std::vector<TRect> Area;
};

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
    TRect ClipRect() const { return Bound() ? clip_ : TRect{}; }
    bool Bound() const { return context_ != nullptr; }
    // While bound to a window that draws directly: the allocator whose bitmaps reach it
    // cheapest. Otherwise nullptr (the heap).
    std::shared_ptr<TPixelAllocator> PreferredAllocator() const;

    void Lock() { mutex_.lock(); }
    void Unlock() { mutex_.unlock(); }
    bool TryLock() { return mutex_.try_lock(); }

    // Used by the platform's paint handling.
    void Bind(const TPaintContext* context, int originX, int originY, const TRect& clip);
    void Unbind();

private:
    const TPaintContext* context_ = nullptr;
    int originX_ = 0;
    int originY_ = 0;
    TRect clip_{};
    std::recursive_mutex mutex_;
};

}  // namespace vantor
