// The dispatch by run mode lives here and only here: each mode's window is added in its case.
// A mode whose window does not exist yet ends after start-up with exit code 0, showing nothing.
#include "app/MainWindow.h"

#include "core/RunMode.h"

namespace vantor {

int RunMainWindow(int argc, char** argv) {
    switch (RunMode) {
        case rmSettings:
        case rmSettingsC:
            // The settings dialog.
            return 0;
        case rmShow:
            // The full-screen show; afterwards ReturnWindow gets the focus back.
            return 0;
        case rmPreview:
            // The preview inside HostWindow (the fixed picture when UseStaticPreview()).
            return 0;
        case rmPassword:
        default:
            // The password change when HostWindow is given; never a window.
            return 0;
    }
}

}  // namespace vantor
