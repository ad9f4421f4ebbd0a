// Show mode's message loop (see ShowMode.h). A termination signal closes the show on the UI
// thread, through TTerminationSignals.
#include "show/ShowMode.h"

#include "show/FullscreenFormP.h"
#include "show/TerminationSignals.h"

#include "platform/ui/ModeApplication.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace vantor {

int RunShowMode(int argc, char** argv) {
    const TModeApplication app(argc, argv, "");
    if (!app.Ready()) return 1;
    QApplication::setQuitOnLastWindowClosed(true);

    TFullscreenForm form;
    TTerminationSignals termination([&form] { form.EndShow(); });

    form.PlaceWindow();
    form.show();
    QApplication::exec();

    return 0;
}

}  // namespace vantor
