// The lock's X11 side (see ScreenLock.h). Everything runs on the UI thread over Qt's Xlib
// connection: a grab belongs to the connection that made it, so a private one would lose it when
// closed. Requests that name windows of other clients (which may vanish at any moment) run under
// an X error trap.
#include "platform/ui/ScreenLock.h"

#include "platform/system/Desktop.h"
#include "platform/system/XErrorTrap.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

namespace vantor {

namespace {

constexpr int RetryMs = 50;
constexpr int RenewMs = 500;

Display* AppDisplay() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The child of the root window that holds w: w itself without a window manager, else its frame.
Window TopLevelOf(Display* d, Window w) {
    const Window root = DefaultRootWindow(d);
    for (int depth = 0; w != None && depth < 16; ++depth) {
        Window rootReturn = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &rootReturn, &parent, &children, &count)) return None;
        if (children) XFree(children);
        if (parent == root || parent == None) return w;
        w = parent;
    }
    return None;
}

struct TOurWindow {
    Window Client = None;
    Window Top = None;
    bool Modal = false;
};

// Our visible top-level windows, the modal one (if any) last.
std::vector<TOurWindow> OurWindows(Display* d) {
    std::vector<TOurWindow> ours;
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->testAttribute(Qt::WA_WState_Created)) continue;
        const Window client = Window(w->winId());
        ours.push_back({client, TopLevelOf(d, client), w == modal});
    }
    std::stable_partition(ours.begin(), ours.end(), [](const TOurWindow& o) { return !o.Modal; });
    return ours;
}

bool Overlaps(const XWindowAttributes& a, const XWindowAttributes& b) {
    const int aw = a.width + 2 * a.border_width, ah = a.height + 2 * a.border_width;
    const int bw = b.width + 2 * b.border_width, bh = b.height + 2 * b.border_width;
    return a.x < b.x + bw && b.x < a.x + aw && a.y < b.y + bh && b.y < a.y + ah;
}


void SendRootMessage(Display* d, Window window, Atom type, long a0, long a1, long a2) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = a0;
    ev.xclient.data.l[1] = a1;
    ev.xclient.data.l[2] = a2;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &ev);
}

}  // namespace

TScreenLock::TScreenLock(QWidget& window, std::function<void()> failed)
    : window_(window), failed_(std::move(failed)) {
    retry_ = new QTimer(this);
    retry_->setInterval(RetryMs);
    connect(retry_, &QTimer::timeout, this, &TScreenLock::TryGrab);
    renew_ = new QTimer(this);
    renew_->setInterval(RenewMs);
    connect(renew_, &QTimer::timeout, this, &TScreenLock::Renew);
    raise_ = new QTimer(this);
    raise_->setSingleShot(true);
    raise_->setInterval(0);
    connect(raise_, &QTimer::timeout, this, [this] { KeepOnTop(); });
    QCoreApplication::instance()->installNativeEventFilter(this);
    if (Display* d = AppDisplay(); d && window_.testAttribute(Qt::WA_WState_Created)) {
        // Obscuring is reported as it happens, not only on the next renewal.
        const Window w = Window(window_.winId());
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, w, &a))
            XSelectInput(d, w, a.your_event_mask | VisibilityChangeMask);
    }
    TryGrab();
    renew_->start();
}

TScreenLock::~TScreenLock() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    Release();
}

void TScreenLock::GrabInput(bool renew) {
    Display* d = AppDisplay();
    if (!d || !window_.isVisible()) return;
    const Window w = Window(window_.winId());
    // Grabbing again what we hold only refreshes it; what Qt dropped is taken back this way. A
    // grab fails while another client holds one, or while the window is not yet viewable (a
    // window manager may still be framing it).
    if (renew || !keyboard_)
        keyboard_ =
            XGrabKeyboard(d, w, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (renew || !pointer_)
        pointer_ =
            XGrabPointer(d, w, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                         GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
    XFlush(d);
}

void TScreenLock::TryGrab() {
    if (!AppDisplay()) return;  // nothing to hold on this platform
    GrabInput(false);
    if (Holding()) {
        retry_->stop();
        return;
    }
    if (!retry_->isActive()) retry_->start();
    waitedMs_ += RetryMs;
    if (waitedMs_ >= GrabPatienceMs && !reported_) {
        reported_ = true;
        retry_->stop();  // the renewal goes on trying, more slowly
        if (failed_) failed_();
    }
}

void TScreenLock::Renew() {
    GrabInput(true);
    KeepOnTop();
    FocusDialog();
}

// Keys that no window of ours would get come to the show window, which the modal dialog blocks:
// while the dialog is open it must have the focus.
void TScreenLock::FocusDialog() {
    Display* d = AppDisplay();
    QWidget* modal = QApplication::activeModalWidget();
    if (!d || !modal || !modal->isVisible() || modal->isActiveWindow()) return;
    const Window client = Window(modal->winId());
    const Atom activate = XInternAtom(d, "_NET_ACTIVE_WINDOW", True);
    TXErrorTrap trap(d);
    if (WindowManagerSupports(d, "_NET_ACTIVE_WINDOW"))
        SendRootMessage(d, client, activate, 2, CurrentTime, 0);
    else
        XSetInputFocus(d, client, RevertToParent, CurrentTime);
    XFlush(d);
}

void TScreenLock::Release() {
    retry_->stop();
    renew_->stop();
    Display* d = AppDisplay();
    if (!d) return;
    if (keyboard_) XUngrabKeyboard(d, CurrentTime);
    if (pointer_) XUngrabPointer(d, CurrentTime);
    keyboard_ = pointer_ = false;
    XFlush(d);
}

bool TScreenLock::KeepOnTop() {
    Display* d = AppDisplay();
    if (!d || !window_.isVisible()) return false;
    TXErrorTrap trap(d);
    const std::vector<TOurWindow> ours = OurWindows(d);
    if (ours.empty()) return false;

    // The root's children, bottom first; ours from the lowest of them up.
    Window rootReturn = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &rootReturn, &parent, &children, &count)) return false;
    std::vector<Window> stack(children, children + count);
    if (children) XFree(children);
    auto isOurs = [&](Window w) {
        return std::any_of(ours.begin(), ours.end(),
                           [w](const TOurWindow& o) { return o.Top == w; });
    };
    const auto lowest = std::find_if(stack.begin(), stack.end(), isOurs);
    if (lowest == stack.end()) return false;

    std::vector<XWindowAttributes> ourAreas;
    for (const TOurWindow& o : ours) {
        XWindowAttributes a{};
        if (!o.Modal && XGetWindowAttributes(d, o.Top, &a) && a.map_state == IsViewable)
            ourAreas.push_back(a);
    }
    bool covered = false;
    for (auto it = lowest + 1; it != stack.end() && !covered; ++it) {
        if (isOurs(*it)) continue;
        XWindowAttributes a{};
        if (!XGetWindowAttributes(d, *it, &a) || a.map_state != IsViewable ||
            a.c_class != InputOutput)
            continue;
        covered = std::any_of(ourAreas.begin(), ourAreas.end(),
                              [&a](const XWindowAttributes& o) { return Overlaps(a, o); });
    }
    if (!covered) return false;

    // Without a window manager the plain raise does it; with one, the restack request does.
    const Atom restack = XInternAtom(d, "_NET_RESTACK_WINDOW", True);
    const bool managed = WindowManagerSupports(d, "_NET_RESTACK_WINDOW");
    for (const TOurWindow& o : ours) {
        XRaiseWindow(d, o.Top);
        if (managed) SendRootMessage(d, o.Client, restack, 2, None, Above);
    }
    XFlush(d);
    return true;
}

bool TScreenLock::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) == XCB_VISIBILITY_NOTIFY) {
        const auto* v = static_cast<const xcb_visibility_notify_event_t*>(message);
        if (v->state != XCB_VISIBILITY_UNOBSCURED) raise_->start();
    }
    return false;  // Qt keeps its own use of the event
}

}  // namespace vantor
