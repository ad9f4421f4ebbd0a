// Idle blanking suspension through the X screen-saver extension (see IdleBlanking.h).
#include "platform/system/IdleBlanking.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace vantor {

namespace {
// The one connection on which blanking is suspended; it stays open while suspended, and whether it
// is set is what Suspended reports.
Display* connection = nullptr;
}

bool TIdleBlanking::Suspend() {
    // A second Suspend changes nothing.
    if (connection) return true;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return false;
    int event = 0, error = 0;
    if (!XScreenSaverQueryExtension(dpy, &event, &error)) {
        XCloseDisplay(dpy);
        return false;
    }
    XScreenSaverSuspend(dpy, True);
    // Restarts the idle timer; XSync waits until the server has handled both requests.
    XResetScreenSaver(dpy);
    XSync(dpy, False);
    connection = dpy;
    return true;
}

void TIdleBlanking::Resume() {
    if (!connection) return;
    XScreenSaverSuspend(connection, False);
    XSync(connection, False);
    // The suspension is lifted before the connection closes.
    XCloseDisplay(connection);
    connection = nullptr;
}

bool TIdleBlanking::Suspended() {
    return connection != nullptr;
}

}  // namespace vantor
