// The foreign window through a private Xlib connection (see ForeignWindow.h). The set-up's
// requests run under an X error trap; afterwards the quiet handler below takes the errors of
// drawing into a window that has gone.
//
// Drawing waits for the server now and then (XSync), and Xlib then queues the events that came
// meanwhile: the socket is empty and its notifier stays silent. So the queue is also read each
// time the event loop is about to wait.
#include "platform/ui/ForeignWindow.h"

#include "platform/system/XErrorTrap.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QTimer>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace vantor {

namespace {

Display* quietDisplay = nullptr;
XErrorHandler previousHandler = nullptr;

int QuietOnForeignConnection(Display* display, XErrorEvent* error) {
    if (display == quietDisplay) return 0;
    return previousHandler ? previousHandler(display, error) : 0;
}

std::string Hex(TWindowId window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
    return text;
}

}  // namespace

TForeignWindow::TForeignWindow(TWindowId window) : window_(window) {
    ::Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        const char* name = std::getenv("DISPLAY");
        error_ = name && *name ? std::string("cannot open display ") + name
                               : "no display to draw on (DISPLAY is not set)";
        return;
    }
    if (window_ == 0) window_ = DefaultRootWindow(dpy);
    XWindowAttributes attributes{};
    bool found;
    {
        TXErrorTrap trap(dpy);
        // Selecting first means a destruction right after the query still reaches us.
        XSelectInput(dpy, ::Window(window_), StructureNotifyMask | ExposureMask);
        found = XGetWindowAttributes(dpy, ::Window(window_), &attributes) != 0 && !trap.Failed();
    }
    if (!found || attributes.c_class != InputOutput) {
        error_ = found ? "window " + Hex(window_) + " cannot be drawn into (it is input-only)"
                       : "there is no window " + Hex(window_);
        XCloseDisplay(dpy);
        return;
    }
    display_ = dpy;
    width_ = attributes.width;
    height_ = attributes.height;
    quietDisplay = dpy;
    previousHandler = XSetErrorHandler(QuietOnForeignConnection);
}

TForeignWindow::~TForeignWindow() {
    QObject::disconnect(beforeWait_);
    notifier_.reset();
    if (!display_) return;
    // Closing makes a last round trip, which may bring errors of requests made just before the
    // window went: they are still ours to ignore, so the quiet handler stays until then.
    XCloseDisplay(display_);
    XSetErrorHandler(previousHandler);
    quietDisplay = nullptr;
    previousHandler = nullptr;
}

void TForeignWindow::Watch() {
    if (!display_ || notifier_) return;
    notifier_ =
        std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadEvents(); });
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        beforeWait_ = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] {
            if (display_ && XEventsQueued(display_, QueuedAlready) > 0) ReadEvents();
        });
    // Events that the set-up's round trip already queued raise no socket activity of their own.
    QTimer::singleShot(0, notifier_.get(), [this] { ReadEvents(); });
}

void TForeignWindow::ReadEvents() {
    if (!display_ || destroyed_) return;
    bool resized = false;
    // XPending reads what the socket holds; events already queued count too.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.xany.window != ::Window(window_)) continue;
        switch (event.type) {
            case DestroyNotify:
                destroyed_ = true;
                break;
            case ConfigureNotify:
                if (event.xconfigure.width != width_ || event.xconfigure.height != height_) {
                    width_ = event.xconfigure.width;
                    height_ = event.xconfigure.height;
                    resized = true;
                }
                break;
            case Expose:
                if (OnExpose) {
                    const XExposeEvent& e = event.xexpose;
                    OnExpose(TRect{e.x, e.y, e.x + e.width, e.y + e.height});
                }
                break;
            default:
                break;
        }
    }
    if (destroyed_) {
        notifier_->setEnabled(false);
        if (OnDestroyed) OnDestroyed();
        return;
    }
    if (resized && OnResize) OnResize(width_, height_);
}

}  // namespace vantor
