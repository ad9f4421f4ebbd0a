// The one main window of each run mode, chosen after start-up.
#pragma once

namespace vantor {

// Creates the window that serves RunMode and runs the message loop until it closes. In run mode
// 5 with a host window it runs the password change instead, and no window is made. Returns the
// process's exit code: 0, except for a hack-mode window that cannot be drawn into.
int RunMainWindow(int argc, char** argv);

}  // namespace vantor
