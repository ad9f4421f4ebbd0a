// Preview mode (run mode 4): the show in miniature, or the fixed preview picture, inside the
// host's window (HostWindow). The start-up sequence has run before.
#pragma once

namespace vantor {

// Runs the preview until the host's window goes away or the process is asked to end (SIGTERM,
// SIGINT; without a host also the window's own close); returns the exit code.
int RunPreviewMode(int argc, char** argv);

}  // namespace vantor
