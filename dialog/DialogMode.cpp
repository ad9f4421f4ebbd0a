// Settings mode's entry (see DialogMode.h). The dialog runs its own modal loop, so the entry
// returns exactly when the dialog is closed, by "&OK", "&Cancel", Esc or the window's close
// button. Without a display there is nothing to show the dialog on: one line says so, and the
// program still ends with exit code 0, as the show does.
#include "dialog/DialogMode.h"

#include "dialog/ImageConfigFormP.h"

#include "platform/ui/ModeApplication.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace vantor {

int RunSettingsDialog(int argc, char** argv) {
    const TModeApplication app(argc, argv, "the settings");
    if (!app.Ready()) return 1;
    TDistributeConfigForm form;
    form.exec();
    return 0;
}

}  // namespace vantor
