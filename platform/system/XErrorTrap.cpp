// See XErrorTrap.h. Errors of requests sent before the trap are not its own: they are flushed
// out (and reach the previous handler) before the trap's handler goes in.
#include "platform/system/XErrorTrap.h"

#include <X11/Xlib.h>

namespace vantor {

namespace {

std::mutex trapMutex;
bool errorSeen = false;

int NoteError(Display*, XErrorEvent*) {
    errorSeen = true;
    return 0;
}

}  // namespace

TXErrorTrap::TXErrorTrap(void* display) : lock_(trapMutex), display_(display) {
    XSync(static_cast<Display*>(display_), False);
    errorSeen = false;
    previous_ = reinterpret_cast<void*>(XSetErrorHandler(NoteError));
}

TXErrorTrap::~TXErrorTrap() {
    XSync(static_cast<Display*>(display_), False);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_));
}

bool TXErrorTrap::Failed() {
    XSync(static_cast<Display*>(display_), False);
    return errorSeen;
}

}  // namespace vantor
