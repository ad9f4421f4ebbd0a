// Hack mode (run mode 6): the show inside a window of another program, as the xscreensaver
// daemon runs its hacks. The start-up sequence has run before.
#pragma once

namespace vantor {

// Draws into HackWindow (0: the root window) until the window is destroyed or the process is
// asked to end (SIGTERM, SIGINT), and returns 0 then. A window that does not exist or cannot be
// drawn into gives one line on stderr and 1, before any window or music is made.
int RunHackMode(int argc, char** argv);

}  // namespace vantor
