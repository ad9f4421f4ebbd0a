// Show mode's message loop (see ShowMode.h). A termination signal cannot safely touch windows
// from its handler, so the handler only writes a byte to a pipe; the loop reads it and closes
// the show on the UI thread.
#include "show/ShowMode.h"

#include "show/FullscreenFormP.h"
#include "show/PointerCounter.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace vantor {

namespace {

int signalPipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

void HandleTerminationSignals(bool on) {
    struct sigaction sa {};
    sa.sa_handler = on ? OnTerminationSignal : SIG_DFL;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

}  // namespace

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

    std::unique_ptr<QSocketNotifier> notifier;
    TFullscreenForm form;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &form, [&form] {
            char buffer[16];
            while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
            }
            form.EndShow();
        });
        HandleTerminationSignals(true);
    }

    form.PlaceWindow();
    form.show();
    QApplication::exec();

    HandleTerminationSignals(false);
    notifier.reset();
    for (int& fd : signalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    return 0;
}

}  // namespace vantor
