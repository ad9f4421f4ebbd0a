// The screen-saver password and the "a screen saver runs" flag, in their Linux form.
// A show that starts tells the system through SetScreenSaverRunning: the pointer is hidden (when
// asked) and the X session's own idle blanking is suspended until the show ends. Before the show
// may end, VerifyScreenSaverPassword consults the per-user store value
// "Control Panel\desktop" / ScreenSaveUsePassword; where it asks for a password, the user's own
// login password is asked for in a dialog and checked through PAM, with the pointer shown for
// the check. Where no check can be made (no libpam, no widget application) the show may end, as
// it always did without a password service; a PAM that is there but cannot run the check says
// no. There is no password to change here.
#pragma once

#include <cstdint>

namespace vantor {

// ending false: a show starts (idle blanking suspended; the pointer hidden when cursorFlag).
// ending true: the show ended (idle blanking back; the pointer shown when cursorFlag).
void SetScreenSaverRunning(bool ending, bool cursorFlag);

// True when the show may end: no password asked for, the right password given, or no way to
// check one. False after a wrong password or a cancel. window is the full-screen window's X id
// (the owner of the password dialog). Blocks in the dialog's own event loop.
bool VerifyScreenSaverPassword(uint64_t window, bool cursorFlag);

// Changing the password has no meaning here: does nothing, gives -1.
int32_t ChangeScreenSaverPassword();

// Whether the per-user store asks for a password (ScreenSaveUsePassword nonzero).
bool PasswordRequested();

// Whether a show starting now is a lock: a password is requested and PAM can check it. When the
// store asks for a password but libpam cannot be loaded, one line on stderr says that the show
// cannot lock, and the result is false (the show then ends as one without a password would: a
// lock with no way out would be worse).
bool ShowLocks();

}  // namespace vantor
