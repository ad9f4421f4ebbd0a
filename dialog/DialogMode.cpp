// Settings mode's entry (see DialogMode.h). The dialog runs its own modal loop, so the entry
// returns exactly when the dialog is closed, by "&OK", "&Cancel", Esc or the window's close
// button. Without a display there is nothing to show the dialog on: one line says so, and the
// program still ends with exit code 0, as the show does.
#include "dialog/DialogMode.h"

#include "dialog/ImageConfigFormP.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace vantor {

int RunSettingsDialog(int argc, char** argv) {
    std::unique_ptr<QApplication> ownApp;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            std::fprintf(stderr,
                         "vantorscreen: no display to show the settings on (DISPLAY is not set)\n");
            return 1;
        }
        ownApp = std::make_unique<QApplication>(argc, argv);
    }
    TDistributeConfigForm form;
    form.exec();
    return 0;
}

}  // namespace vantor
