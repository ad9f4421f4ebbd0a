// The dispatch by run mode lives here and only here: each mode's window is added in its case.
// A mode whose window does not exist yet returns at once, so the process ends after start-up
// with exit code 0, showing nothing.
#include "app/MainWindow.h"

#include "core/RunMode.h"
#include "dialog/DialogMode.h"
#include "show/PreviewMode.h"
#include "show/SaverPassword.h"
#include "show/ShowMode.h"

namespace vantor {

void RunMainWindow(int argc, char** argv) {
    switch (RunMode) {
        case rmSettings:
        case rmSettingsC:
            // The settings dialog.
            RunSettingsDialog(argc, argv);
            return;
        case rmShow:
            // The full-screen show.
            RunShowMode(argc, argv);
            return;
        case rmPreview:
            // The preview inside HostWindow: the fixed picture when UseStaticPreview(), else the
            // show in miniature.
            RunPreviewMode(argc, argv);
            return;
        case rmPassword:
        default:
            // With HostWindow set: the password change, owned by HostWindow. Never a window.
            if (HostWindow != 0) ChangeScreenSaverPassword();
            return;
    }
}

}  // namespace vantor
