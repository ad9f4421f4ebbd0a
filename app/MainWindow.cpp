// The dispatch by run mode lives here and only here: each mode's window is added in its case.
// A mode whose window does not exist yet returns at once, so the process ends after start-up
// with exit code 0, showing nothing. Only hack mode reports failure by its exit code: the daemon
// and scripts that start a hack read it.
#include "app/MainWindow.h"

#include "core/RunMode.h"
#include "dialog/DialogMode.h"
#include "show/HackMode.h"
#include "show/PreviewMode.h"
#include "show/SaverPassword.h"
#include "show/ShowMode.h"

namespace vantor {

int RunMainWindow(int argc, char** argv) {
    switch (RunMode) {
        case rmSettings:
        case rmSettingsC:
            // The settings dialog.
            RunSettingsDialog(argc, argv);
            return 0;
        case rmShow:
            // The full-screen show.
            RunShowMode(argc, argv);
            return 0;
        case rmPreview:
            // The preview inside HostWindow: the fixed picture when UseStaticPreview(), else the
            // show in miniature.
            RunPreviewMode(argc, argv);
            return 0;
        case rmHack:
            // The show inside another program's window (the xscreensaver daemon's); its exit
            // code tells whether that window could be drawn into.
            return RunHackMode(argc, argv);
        case rmPassword:
        default:
            // With HostWindow set: the password change, owned by HostWindow. Never a window.
            if (HostWindow != 0) ChangeScreenSaverPassword();
            return 0;
    }
}

}  // namespace vantor
