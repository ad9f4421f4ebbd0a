// TTerminationSignals: SIGTERM and SIGINT end a run mode the way its own close does. A signal
// handler cannot safely touch windows, so the handler only writes a byte to a pipe; a socket
// notifier on the pipe's other end calls the given action on the UI thread, from the event loop.
// While an object lives the two signals are caught; its destruction puts the default handling
// back. One object at a time.
//
// A run mode that has nothing to put back (hack mode) may also give a hard deadline: when the UI
// thread is busy past it (decoding a large picture, say), a watchdog thread ends the process
// with exit code 0 anyway, so the signal is answered in time whatever the show is doing.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class QSocketNotifier;

namespace vantor {

class TTerminationSignals {
  public:
    explicit TTerminationSignals(std::function<void()> onSignal,
                                 std::chrono::milliseconds hardDeadline = {});
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

  private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::thread watchdog_;
};

}  // namespace vantor
