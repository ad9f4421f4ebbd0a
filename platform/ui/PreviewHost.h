// TPreviewHost: the screen-saver host's X window that a preview lives in. The preview window
// becomes a native child of it (Qt reparents our X window into the foreign one), is sized from
// what X says about the host, and the program ends when the host destroys its window.
//
// Qt cannot be asked for either fact: a foreign QWindow reports an empty geometry on Qt 6.4, and
// a destroyed parent takes our window with it without Qt telling anyone. So the host is read
// and watched through an Xlib connection of our own: its geometry once, then its
// DestroyNotify, whose arrival a socket notifier on that connection reports on the UI thread.
#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "platform/system/Desktop.h"

#include <functional>
#include <memory>

struct _XDisplay;
class QSocketNotifier;
class QWidget;
class QWindow;

namespace vantor {

class TPreviewHost {
  public:
    // Opens the connection and starts listening to the window's structure events. A window id
    // of 0, a missing display or a window that does not exist give a host that does not exist.
    explicit TPreviewHost(TWindowId window);
    ~TPreviewHost();
    TPreviewHost(const TPreviewHost&) = delete;
    TPreviewHost& operator=(const TPreviewHost&) = delete;

    TWindowId Window() const { return window_; }
    bool Exists() const { return display_ != nullptr; }

    // Calls onDestroyed on the UI thread once the host window is gone (at once, from the event
    // loop, when it went before this call).
    void WatchDestroy(std::function<void()> onDestroyed);

    // The window creation parameters of a preview form: its X window becomes a child of the
    // host's. The host must outlive the form.
    void Adopt(QWidget& form);
    // Placement over the host: the client area starts at the host's origin and reaches 10
    // pixels past its right and bottom edges, where the host clips it. A child X window has no
    // border or caption of its own, so its client area is the whole window.
    void Place(QWidget& form) const;

  private:
    void ReadEvents();

    TWindowId window_ = 0;
    _XDisplay* display_ = nullptr;
    TRect outer_;
    bool destroyed_ = false;
    std::function<void()> onDestroyed_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QWindow> foreign_;
};

}  // namespace vantor
