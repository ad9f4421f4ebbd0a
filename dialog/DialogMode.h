// Settings mode (run modes 1 and 2): the settings dialog, which rewrites the settings file on
// "&OK". The start-up sequence has run before.
#pragma once

namespace vantor {

// Creates the application object when there is none yet, runs the settings dialog until it
// closes and returns. Without a display it prints one line on stderr and returns 1 at once (the
// program still ends with exit code 0).
int RunSettingsDialog(int argc, char** argv);

}  // namespace vantor
