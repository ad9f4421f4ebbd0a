// TDirectPresenter: puts bitmaps straight onto an X window, bypassing Qt's backing store. A
// 32-bit bitmap whose pixels live in shared memory (TSharedPixels) costs the server one copy and
// us nothing; any other bitmap is converted and sent over the connection. For the program's own
// windows it exists only where that is exact: an X11 session whose default visual is 24-bit
// true colour kept in 32-bit little-endian pixels, the layout of our 32-bit bitmaps.
//
// A window of another program (hack mode) has whatever visual its owner chose. Where that is
// our layout, drawing is the same; where it is another true-colour layout (16 bits, 30 bits, an
// alpha channel), every paint is converted to the window's pixels and sent with a plain put, and
// so it is where the server offers no shared memory.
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
    // A presenter for the X window `window` of any program, on the given X display (an Xlib
    // Display* that outlives the presenter), or nullptr when that window cannot be drawn into
    // (gone, input only, not true colour).
    static std::unique_ptr<TDirectPresenter> CreateFor(void* display, unsigned long window);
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

    // True when paints are converted to another pixel layout.
    bool Converting() const { return visual_ != nullptr; }
    // True when bitmaps can live in memory the server reads directly.
    bool SharedMemory() const { return shared_; }

private:
    TDirectPresenter(void* display, unsigned long gc, void* visual, int depth, bool shared);
    void Put(unsigned long window, int x, int y, const TBitmap& bitmap, const TRect& part);
    void PutConverted(unsigned long window, int x, int y, const TBitmap& bitmap, const TRect& part);

    void* display_;
    unsigned long gc_;
    void* visual_;  // the window's visual when converting, else nullptr
    int depth_;
    bool shared_;
    std::shared_ptr<TSharedPixels> pixels_;
};

}  // namespace vantor
