// Termination signals through a self-pipe (see TerminationSignals.h).
#include "show/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace vantor {

namespace {

int signalPipe[2] = {-1, -1};
// The watchdog's pipe: a byte starts its count-down, the end of the write side ends it idle.
int deadlinePipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
    if (deadlinePipe[1] >= 0) n = ::write(deadlinePipe[1], &byte, 1);
}

// Waits for a signal's byte, then for the deadline; ends the process unless the write side is
// closed first (the run mode ended in time).
void WatchDeadline(int readEnd, std::chrono::milliseconds deadline) {
    char byte;
    ssize_t n;
    do {
        n = ::read(readEnd, &byte, 1);
    } while (n < 0 && errno == EINTR);
    if (n != 1) return;  // closed before any signal
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) ::_exit(0);
        pollfd fd{readEnd, POLLIN, 0};
        const int ready = ::poll(&fd, 1, int(left.count()));
        if (ready == 0) ::_exit(0);
        if (ready < 0) continue;                     // interrupted
        if (::read(readEnd, &byte, 1) == 0) return;  // closed: ended in time
    }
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

TTerminationSignals::TTerminationSignals(std::function<void()> onSignal,
                                         std::chrono::milliseconds hardDeadline)
    : onSignal_(std::move(onSignal)) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    if (hardDeadline.count() > 0 && ::pipe2(deadlinePipe, O_CLOEXEC) == 0) {
        ::fcntl(deadlinePipe[1], F_SETFL, O_NONBLOCK);  // the signal handler never blocks
        watchdog_ = std::thread(WatchDeadline, deadlinePipe[0], hardDeadline);
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char buffer[16];
        while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        if (onSignal_) onSignal_();
    });
    HandleTerminationSignals(true);
}

TTerminationSignals::~TTerminationSignals() {
    if (notifier_) HandleTerminationSignals(false);
    notifier_.reset();
    for (int& fd : signalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    if (deadlinePipe[1] >= 0) ::close(deadlinePipe[1]);
    deadlinePipe[1] = -1;
    // The closed write side stops the watchdog, counting down or not.
    if (watchdog_.joinable()) watchdog_.join();
    if (deadlinePipe[0] >= 0) ::close(deadlinePipe[0]);
    deadlinePipe[0] = -1;
}

}  // namespace vantor
