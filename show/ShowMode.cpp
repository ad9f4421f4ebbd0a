// Show mode's message loop (see ShowMode.h). A termination signal closes the show on the UI
// thread, through TTerminationSignals.
#include "show/ShowMode.h"

#include "show/FullscreenFormP.h"
#include "show/TerminationSignals.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace vantor {

int RunShowMode(int argc, char** argv) {
    std::unique_ptr<QApplication> ownApp;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            std::fprintf(stderr, "vantorscreen: no display to show on (DISPLAY is not set)\n");
            return 1;
        }
        ownApp = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(true);

    TFullscreenForm form;
    TTerminationSignals termination([&form] { form.EndShow(); });

    form.PlaceWindow();
    form.show();
    QApplication::exec();

    return 0;
}

}  // namespace vantor
