// The host window through a private Xlib connection (see PreviewHost.h). The only requests that
// can fail (the host may be gone already) run once, under an X error trap; afterwards the
// connection only reads events, so Xlib's default handler, which would end the process, never
// gets a say.
#include "platform/ui/PreviewHost.h"

#include "platform/system/XErrorTrap.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>

namespace vantor {

TPreviewHost::TPreviewHost(TWindowId window) : window_(window) {
    if (window == 0) return;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return;
    XWindowAttributes attributes{};
    bool found;
    {
        TXErrorTrap trap(dpy);
        // Selecting first means a destruction right after the query still reaches us.
        XSelectInput(dpy, ::Window(window), StructureNotifyMask);
        found = XGetWindowAttributes(dpy, ::Window(window), &attributes) != 0 && !trap.Failed();
    }
    if (!found) {
        XCloseDisplay(dpy);
        return;
    }
    display_ = dpy;
    const int border = attributes.border_width;
    outer_ = {attributes.x, attributes.y, attributes.x + attributes.width + 2 * border,
              attributes.y + attributes.height + 2 * border};
}

TPreviewHost::~TPreviewHost() {
    notifier_.reset();
    foreign_.reset();
    if (display_) XCloseDisplay(display_);
}

void TPreviewHost::WatchDestroy(std::function<void()> onDestroyed) {
    onDestroyed_ = std::move(onDestroyed);
    if (!display_) return;
    if (!notifier_) {
        notifier_ =
            std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    }
    // Events that the set-up's sync already queued raise no socket activity of their own.
    QTimer::singleShot(0, notifier_.get(), [this] { ReadEvents(); });
}

void TPreviewHost::ReadEvents() {
    if (!display_) return;
    // XPending reads what the socket holds; events already queued count too.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == DestroyNotify && event.xdestroywindow.window == ::Window(window_))
            destroyed_ = true;
    }
    if (destroyed_ && onDestroyed_) {
        notifier_->setEnabled(false);
        const auto action = std::move(onDestroyed_);
        onDestroyed_ = nullptr;
        action();
    }
}

void TPreviewHost::Adopt(QWidget& form) {
    if (!Exists()) return;
    if (!foreign_) foreign_.reset(QWindow::fromWinId(WId(window_)));
    form.setAttribute(Qt::WA_NativeWindow);
    form.winId();  // creates the form's QWindow, which can then take a parent
    form.windowHandle()->setParent(foreign_.get());
}

void TPreviewHost::Place(QWidget& form) const {
    if (!Exists()) return;
    form.setGeometry(0, 0, outer_.Width() + 10, outer_.Height() + 10);
}

}  // namespace vantor
