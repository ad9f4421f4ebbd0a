// Xlib calls on a private connection. X errors (a window that vanished meanwhile) are caught by
// a temporary handler during each call, because Xlib's default handler ends the process.
#include "platform/system/Desktop.h"

#include "platform/system/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <optional>

namespace vantor {

namespace {

// Opens a connection and guards the call against X errors; closes on destruction.
class Connection {
  public:
    // The trap is set up only when the display opened; with no display it stays empty, so Failed()
    // gives false and callers check get() for null first.
    Connection() : display_(XOpenDisplay(nullptr)) {
        if (display_) trap_.emplace(display_);
    }
    ~Connection() {
        // The trap was built on display_, so it is ended first, while that connection is still
        // open.
        trap_.reset();
        if (display_) XCloseDisplay(display_);
    }
    Display* get() const { return display_; }
    bool Failed() { return trap_ && trap_->Failed(); }

  private:
    Display* display_;
    std::optional<TXErrorTrap> trap_;
};

Window ActiveWindowProperty(Display* d) {
    // With only_if_exists True, an atom the server has never interned comes back as None; then
    // nobody can have set the property, and 0 is returned without asking for it.
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", True);
    if (active == None) return 0;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    Window result = 0;
    // Asks for one 32-bit item of type XA_WINDOW from the root window without deleting it; the
    // value is used only when type, format 32 and count 1 all match, and data is freed whenever
    // Xlib returned it.
    if (XGetWindowProperty(d, DefaultRootWindow(d), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32 && count == 1)
            result = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    return result;
}


// An EWMH client message: sent to the root with the substructure masks so the window manager
// receives it, naming the target in window and carrying three longs; true only means Xlib accepted
// the event, not that the window manager acted on it.
bool SendRootMessage(Display* d, Window window, const char* type, long a0, long a1, long a2) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(d, type, False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = a0;
    ev.xclient.data.l[1] = a1;
    ev.xclient.data.l[2] = a2;
    return XSendEvent(d, DefaultRootWindow(d), False,
                      SubstructureRedirectMask | SubstructureNotifyMask, &ev) != 0;
}

}  // namespace

TWindowId ForegroundWindow() {
    Connection c;
    Display* d = c.get();
    if (!d) return 0;
    // A nonzero _NET_ACTIVE_WINDOW wins; 0 (property absent, wrong shape, or no atom) falls back
    // to the input focus.
    if (const Window active = ActiveWindowProperty(d)) return active;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    // None, PointerRoot and the root window stand for no particular window, so each gives 0.
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(d)) return 0;
    return focus;
}

bool SetForegroundWindow(TWindowId window) {
    if (window == 0) return false;
    Connection c;
    Display* d = c.get();
    if (!d) return false;
    bool ok;
    if (WindowManagerSupports(d, "_NET_ACTIVE_WINDOW")) {
        // Source 2: a request on the user's behalf, which window managers honour.
        ok = SendRootMessage(d, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime, 0);
    } else {
        // RevertToParent hands the focus to the parent if the window later becomes unviewable; the
        // call returns nothing to check, so ok is true and errors can only show through
        // c.Failed().
        XSetInputFocus(d, window, RevertToParent, CurrentTime);
        ok = true;
    }
    // Failed() is read here, while the connection and its trap still exist.
    return ok && !c.Failed();
}

bool SetTopmost(TWindowId window, bool onTop) {
    if (window == 0) return false;
    Connection c;
    Display* d = c.get();
    if (!d) return false;
    const Atom above = XInternAtom(d, "_NET_WM_STATE_ABOVE", False);
    const bool ok =
        SendRootMessage(d, window, "_NET_WM_STATE", onTop ? 1 : 0, static_cast<long>(above), 0);
    return ok && !c.Failed();
}

bool WindowManagerSupports(Display* d, const char* atomName) {
    // Both lookups use only_if_exists, so an atom never interned gives None and false without a
    // property read.
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", True);
    const Atom wanted = XInternAtom(d, atomName, True);
    if (supported == None || wanted == None) return false;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool found = false;
    // At most 4096 atoms are read, so a name listed after those is not found.
    if (XGetWindowProperty(d, DefaultRootWindow(d), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        const Atom* atoms = reinterpret_cast<Atom*>(data);
        // Stops at the first match.
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
        XFree(data);
    }
    return found;
}

}  // namespace vantor
