// TInstanceLock: the single-instance guard. It stands where a named system mutex stood: an
// exclusive, non-blocking flock on a lock file named after the guard, in $XDG_RUNTIME_DIR or,
// without one, in /tmp with the user's id in the name. The lock lives as long as the open file,
// so it ends with the process however the process ends, and is never inherited by children.
#pragma once

#include <string>

namespace vantor {

class TInstanceLock {
  public:
    explicit TInstanceLock(std::string name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // The lock file for a guard name in the current environment.
    static std::string LockPath(const std::string& name);

    // True when this process now holds the guard (or already held it). False only when another
    // process holds it. When the lock file cannot be opened at all, there is nothing to guard
    // with and the result is true: the program runs rather than never starting.
    bool Acquire();

  private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace vantor
