// Window-system services that the saver needs before or outside its own windows: which window
// has the focus, giving it back, and the always-on-top band. Each call opens its own short X
// connection, so it works before Qt starts and never disturbs Qt's connection. Without a display
// the lookups give 0 and the requests do nothing. No X11 header leaks out of here.
#pragma once

#include <cstdint>

struct _XDisplay;

namespace vantor {

// An X11 window id; 0 is no window.
using TWindowId = uint64_t;

// The window in the foreground: the root window's _NET_ACTIVE_WINDOW when the window manager
// sets it, else the window with the input focus; 0 when there is none or no display.
TWindowId ForegroundWindow();

// Brings a window to the foreground: an EWMH _NET_ACTIVE_WINDOW request when the window manager
// supports it, else the input focus is set directly. False when it could not be asked.
bool SetForegroundWindow(TWindowId window);

// Puts a window into or out of the always-on-top band through an EWMH _NET_WM_STATE request;
// the window is not moved, sized or activated.
bool SetTopmost(TWindowId window, bool onTop);

// True when the window manager on that connection lists the atom named atomName in the root
// window's _NET_SUPPORTED (false without a window manager or when the atom does not exist).
bool WindowManagerSupports(_XDisplay* display, const char* atomName);

}  // namespace vantor
