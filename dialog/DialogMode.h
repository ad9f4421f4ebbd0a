// Settings mode (run modes 0 and 2): the settings dialog, which rewrites the settings file. The
// start-up sequence has run before.
#pragma once

namespace vantor {

// Runs the settings dialog until it closes; returns the exit code.
int RunSettingsDialog(int argc, char** argv);

}  // namespace vantor
