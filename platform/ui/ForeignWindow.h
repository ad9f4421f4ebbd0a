// TForeignWindow: an X window of another program that we draw into (hack mode: the window the
// xscreensaver daemon made for us, or the root window). We change nothing of it but the events
// we select, and learn what happens to it (size, exposure, destruction) through an Xlib
// connection of our own, whose socket a notifier watches on the UI thread, as TPreviewHost
// does for the preview.
//
// Selecting events is the one thing several clients may do on one window at once, so the
// window's owner keeps every event it asked for. The same connection is the one to draw on
// (Display()): hack mode runs Qt without a window system of its own, so that no X window of
// ours, not even Qt's hidden helper windows, exists on the daemon's screen.
//
// The window may go at any moment, and drawing into it then fails; Xlib's default handler would
// end the process for that. While the object lives, X errors on its connection are ignored
// (errors on other connections go to the handler that was there before).
#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "platform/system/Desktop.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <string>

struct _XDisplay;
class QSocketNotifier;

namespace vantor {

class TForeignWindow {
  public:
    // Opens the connection and starts listening to the window; 0 names the root window of the
    // default screen. When the display cannot be opened or the window does not exist or cannot
    // be drawn into, Exists() is false and Error() says why in one line.
    explicit TForeignWindow(TWindowId window);
    ~TForeignWindow();
    TForeignWindow(const TForeignWindow&) = delete;
    TForeignWindow& operator=(const TForeignWindow&) = delete;

    bool Exists() const { return display_ != nullptr; }
    const std::string& Error() const { return error_; }
    TWindowId Window() const { return window_; }
    // The connection, an Xlib Display*, for drawing into the window; nullptr when !Exists().
    void* Display() const { return display_; }
    // The window's inside size, as last reported.
    int Width() const { return width_; }
    int Height() const { return height_; }

    std::function<void(int width, int height)> OnResize;
    std::function<void(const TRect& area)> OnExpose;
    std::function<void()> OnDestroyed;

    // Starts reporting through the callbacks above, on the UI thread.
    void Watch();

  private:
    void ReadEvents();

    TWindowId window_ = 0;
    _XDisplay* display_ = nullptr;
    std::string error_;
    int width_ = 0;
    int height_ = 0;
    bool destroyed_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    QMetaObject::Connection beforeWait_;
};

}  // namespace vantor
