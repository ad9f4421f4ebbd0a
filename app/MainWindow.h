// The one main window of each run mode, chosen after start-up.
#pragma once

namespace vantor {

// Creates the window that serves RunMode, runs the message loop until it closes, gives the focus
// back after a show, and returns the process exit code.
int RunMainWindow(int argc, char** argv);

}  // namespace vantor
