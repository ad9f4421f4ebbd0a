// The screen-saver password and the "a screen saver runs" flag, in their Linux form.
// A show that starts tells the system through SetScreenSaverRunning: the pointer is hidden (when
// asked) and the X session's own idle blanking is suspended until the show ends. Before the show
// may end, VerifyScreenSaverPassword consults the per-user store value
// "Control Panel\desktop" / ScreenSaveUsePassword; where it asks for a password the pointer is
// shown for the check. There is no password check on this platform yet, so every path lets the
// show end, as a missing password service always did. There is no password to change here.
#pragma once

#include <cstdint>

namespace vantor {

// ending false: a show starts (idle blanking suspended; the pointer hidden when cursorFlag).
// ending true: the show ended (idle blanking back; the pointer shown when cursorFlag).
void SetScreenSaverRunning(bool ending, bool cursorFlag);

// True when the show may end. window is the full-screen window's X id (the owner of a password
// dialog).
bool VerifyScreenSaverPassword(uint64_t window, bool cursorFlag);

// Changing the password has no meaning here: does nothing, gives -1.
int32_t ChangeScreenSaverPassword();

// Whether the per-user store asks for a password (ScreenSaveUsePassword nonzero).
bool PasswordRequested();

}  // namespace vantor
