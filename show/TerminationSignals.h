// TTerminationSignals: SIGTERM and SIGINT end a run mode the way its own close does. A signal
// handler cannot safely touch windows, so the handler only writes a byte to a pipe; a socket
// notifier on the pipe's other end calls the given action on the UI thread, from the event loop.
// While an object lives the two signals are caught; its destruction puts the default handling
// back. One object at a time.
#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace vantor {

class TTerminationSignals {
  public:
    explicit TTerminationSignals(std::function<void()> onSignal);
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

  private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vantor
