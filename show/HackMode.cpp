// Hack mode's entry (see HackMode.h). The daemon ends a hack with SIGTERM and, by the
// convention of its hacks, expects it gone at once: the signal ends the show from the event
// loop, and a watchdog ends the process anyway when the UI thread is held up longer than that
// (a large picture being decoded). Nothing needs putting back: hack mode changes nothing that
// outlives it.
#include "show/HackMode.h"

#include "core/RunMode.h"
#include "show/HackFormP.h"
#include "show/TerminationSignals.h"

#include "platform/ui/ForeignWindow.h"
#include "platform/ui/ModeApplication.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

namespace vantor {

int RunHackMode(int argc, char** argv) {
    TForeignWindow host(HackWindow);
    if (!host.Exists()) {
        std::fprintf(stderr, "vantorscreen: %s\n", host.Error().c_str());
        return 1;
    }
    // Qt gets no window system: we draw through the host's connection, and Qt would make
    // hidden windows of its own on an X display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const TModeApplication app(argc, argv, "");
    if (!app.Ready()) return 1;

    THackForm form(host, HackPlaysMusic);
    if (!form.Ready()) {
        std::fprintf(stderr, "vantorscreen: window 0x%llx cannot be drawn into\n",
                     static_cast<unsigned long long>(host.Window()));
        return 1;
    }
    using namespace std::chrono_literals;
    TTerminationSignals termination([&form] { form.EndShow(); }, 700ms);

    form.FormShow();
    QApplication::exec();
    return 0;
}

}  // namespace vantor
