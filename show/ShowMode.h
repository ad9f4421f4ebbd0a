// Show mode (run mode 3): the full-screen window and its message loop. The start-up sequence has
// run before; the return of focus follows after. SIGTERM and SIGINT end the show the way a close
// does (pointer shown, idle blanking back, mirror windows gone), and the exit code is 0.
#pragma once

namespace vantor {

// Creates the application object when there is none yet, runs the show until its window closes
// and returns the exit code.
int RunShowMode(int argc, char** argv);

}  // namespace vantor
