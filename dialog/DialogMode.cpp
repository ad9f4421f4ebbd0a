// Settings mode's entry (see DialogMode.h). The dialog is not built yet: the mode ends at once,
// showing nothing.
#include "dialog/DialogMode.h"

namespace vantor {

int RunSettingsDialog(int, char**) {
    return 0;
}

}  // namespace vantor
