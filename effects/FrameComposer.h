// TFrameComposer: one transition frame, composed from scratch out of OldBitmap and NewBitmap by
// the transition style and the progress. The display control fills one in with references to its
// three working bitmaps, its values and its hooks, and calls NewFrame; nothing is kept between
// frames, so any progress may be composed in any order. Keeping the composition out of the control
// lets it be tested and benchmarked without a window.
//
// Two routes, chosen by the family in the style's row of the style table: the built-in route
// (style 0's custom drawing, rectangle pieces, a clip region or direct drawing, then a common
// tail), and the catalogue route, which calls the style's procedure while holding the canvas
// locks of NewBitmap and ScreenBitmap (and OldBitmap's while it is copied).
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

#include <functional>
#include <vector>

namespace vantor {

class TFrameChanges;
struct TStyleRow;

class TFrameComposer {
  public:
    // Fired with (Picture = NewBitmap, Screen = ScreenBitmap); the control binds its Sender.
    using TCustomDrawHook = std::function<void(TBitmap& picture, TBitmap& screen)>;

    TFrameComposer(TBitmap& screenBitmap, TBitmap& oldBitmap, TBitmap& newBitmap)
        : ScreenBitmap(screenBitmap), OldBitmap(oldBitmap), NewBitmap(newBitmap) {}

    TBitmap& ScreenBitmap;
    TBitmap& OldBitmap;
    TBitmap& NewBitmap;

    int Style = 0;          // 0 (custom drawing) or a style of the style table
    int Step = 4;           // 1..100
    int Progress = 0;       // 0..100, as set before the frame
    bool Painting = false;  // a paint of the control is in progress: no immediate update

    // Hooks; an empty one counts as "not assigned". OnCustomDraw matters only for style 0.
    std::function<void(const TRect& r)> InvalidatePictureRect;  // r in ScreenBitmap coordinates
    // With Changes set, a frame invalidates only what changed since the frame Changes last
    // recorded, through InvalidatePictureRects (y-x sorted bands) or, unset, rectangle by
    // rectangle; frame hooks that draw must then invalidate what they draw themselves. Without
    // it every frame invalidates what it drew.
    TFrameChanges* Changes = nullptr;
    std::function<void(const std::vector<TRect>& rects)> InvalidatePictureRects;
    std::function<void()> Update;  // the control's immediate update (built-in route only)
    TCustomDrawHook OnBeforeNewFrame;
    TCustomDrawHook OnAfterNewFrame;
    TCustomDrawHook OnCustomDraw;

    // Composes the frame into ScreenBitmap and returns the Progress the control holds afterwards:
    // the Progress given, except for style 0 without OnCustomDraw, which shows the new picture at
    // once and returns 100. Exceptions from hooks or drawing pass on (canvas locks released).
    int NewFrame();

  private:
    int BuiltInRoute(const TStyleRow* row);
    void CatalogueRoute(const TStyleRow& row);
    void Invalidate(const TRect& r);
    void InvalidateAll(const std::vector<TRect>& rects);
    void Fire(const TCustomDrawHook& hook);
};

}  // namespace vantor
