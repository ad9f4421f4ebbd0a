// Where hack mode draws: the window that the xscreensaver daemon (or any other program) hands
// over on the command line or in the environment. The text is read here without any window
// system; checking that the window exists, and finding the root window, is for the X side.
//
// The daemon's own hacks read it the same way: --window-id wins over --root; --root takes
// XSCREENSAVER_WINDOW when it is set and not empty, else the root window. A number is decimal
// or hexadecimal after "0x", and names a window only when it fits an X id and is not 0.
#pragma once

#include "platform/system/Desktop.h"

#include <string>

namespace vantor {

struct TCommandLineOptions;

struct THackTarget {
    bool RootWindow = false;  // the screen's root window (no number was given)
    TWindowId Window = 0;     // the window named by number, when not RootWindow
    std::string Error;        // one line when the number does not convert; nothing else is set
};

// xscreensaverWindow is the value of XSCREENSAVER_WINDOW, nullptr when it is not set.
THackTarget ResolveHackTarget(const TCommandLineOptions& options, const char* xscreensaverWindow);

// A window number: decimal digits, or "0x"/"0X" and hexadecimal digits, from 1 to 2^32-1.
// False for anything else (signs, spaces, trailing text, 0, too large).
bool ParseWindowNumber(const std::string& text, TWindowId& window);

}  // namespace vantor
