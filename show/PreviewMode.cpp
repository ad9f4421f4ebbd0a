// Preview mode's entry (see PreviewMode.h). Ending goes through QCoreApplication::exit rather
// than quit: with a foreign window among the application's windows, quit's attempt to close
// every window may refuse and leave the loop running. A host window that is already gone when
// the preview starts ends the process at once, as its destruction would later.
#include "show/PreviewMode.h"

#include "core/RunMode.h"
#include "show/CommercePreviewFormP.h"
#include "show/PreviewFormP.h"
#include "platform/ui/PreviewHost.h"
#include "show/TerminationSignals.h"

#include "platform/ui/ModeApplication.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace vantor {

int RunPreviewMode(int argc, char** argv) {
    const TModeApplication app(argc, argv, "the preview");
    if (!app.Ready()) return 1;

    TPreviewHost host{TWindowId(uint32_t(HostWindow))};
    if (HostWindow != 0 && !host.Exists()) return 0;
    TPreviewHost* parent = host.Exists() ? &host : nullptr;

    std::unique_ptr<QWidget> form;
    if (UseStaticPreview())
        form = std::make_unique<TCommercePreviewForm>(parent);
    else
        form = std::make_unique<TPreviewForm>(parent);

    const auto end = [] { QCoreApplication::exit(0); };
    host.WatchDestroy(end);
    TTerminationSignals termination(end);
    // Without a host the window is an ordinary one, and closing it ends the preview.
    QApplication::setQuitOnLastWindowClosed(true);

    form->show();
    QApplication::exec();
    return 0;
}

}  // namespace vantor
