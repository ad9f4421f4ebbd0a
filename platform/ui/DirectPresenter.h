// TDirectPresenter: puts bitmaps straight onto an X window, bypassing Qt's backing store. A
// 32-bit bitmap whose pixels live in shared memory (TSharedPixels) costs the server one copy and
// us nothing; any other bitmap is converted and sent over the connection. It exists only where
// that is exact: an X11 session whose default visual is 24-bit true colour kept in 32-bit
// little-endian pixels, the layout of our 32-bit bitmaps.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/ui/SharedPixels.h"

#include <memory>
#include <vector>

namespace vantor {

class TDirectPresenter {
public:
    // A presenter for the application's X display, or nullptr where direct drawing is not
    // possible (another window system, no shared memory, another pixel layout).
    static std::unique_ptr<TDirectPresenter> Create();
    ~TDirectPresenter();
    TDirectPresenter(const TDirectPresenter&) = delete;
    TDirectPresenter& operator=(const TDirectPresenter&) = delete;

    // Memory for bitmaps that are to be drawn here.
    const std::shared_ptr<TSharedPixels>& Pixels() const { return pixels_; }

    // Draws bitmap with its top-left corner at (x, y) of window, within the rectangles clip
    // (window coordinates). A transparent bitmap leaves the window's pixels under its
    // transparent colour as they are.
    void Draw(unsigned long window, int x, int y, const TBitmap& bitmap,
              const std::vector<TRect>& clip);
    // Returns once the server has taken everything drawn so far: the bitmaps may change again.
    void Finish();

private:
    TDirectPresenter(void* display, unsigned long gc);
    void Put(unsigned long window, int x, int y, const TBitmap& bitmap, const TRect& part);

    void* display_;
    unsigned long gc_;
    std::shared_ptr<TSharedPixels> pixels_;
};

}  // namespace vantor
