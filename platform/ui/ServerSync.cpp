/*
 * Flushes and round-trips Qt's Xlib connection, doing nothing when there is no GUI application or
 * X11 display.
 */
#include "platform/ui/ServerSync.h"

#include <QGuiApplication>
#include <X11/Xlib.h>

namespace vantor {

void SyncWithServer() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->display()) XSync(x11->display(), False);
}

}  // namespace vantor
