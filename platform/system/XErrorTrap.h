// TXErrorTrap: catches the X errors of the requests made while it lives. Xlib's default handler
// ends the process on any error, and a window of another program can vanish between two of our
// requests, or a server can refuse one; the trap puts in a handler that only notes the error,
// and puts the previous handler back when it goes. The handler is process-wide, so one trap at
// a time may be active (a mutex keeps them in turn).
#pragma once

#include <mutex>

namespace vantor {

class TXErrorTrap {
  public:
    // display is an Xlib Display*, open for the trap's whole life.
    explicit TXErrorTrap(void* display);
    ~TXErrorTrap();
    TXErrorTrap(const TXErrorTrap&) = delete;
    TXErrorTrap& operator=(const TXErrorTrap&) = delete;

    // Waits for the server's answers to everything sent so far; true when one was an error.
    bool Failed();

  private:
    std::unique_lock<std::mutex> lock_;
    void* display_;
    void* previous_;
};

}  // namespace vantor
