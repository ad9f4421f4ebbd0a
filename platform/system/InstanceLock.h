// TInstanceLock: the single-instance guard. It stands where a named system mutex stood: an
// exclusive, non-blocking flock on a lock file named after the guard. The lock lives as long as
// the open file, so it ends with the process however the process ends, and is never inherited by
// children.
//
// The file lies in a folder that only the user can write to, so that no other user can hold the
// guard (and keep the saver from ever starting) or plant a file or link in its place:
// $XDG_RUNTIME_DIR when it is set to such a folder, else a private folder of the user's own in
// /tmp (created 0700), else one in the user's cache folder. A folder counts only when it is a
// real folder (not a link), owned by the user and not writable by group or others. The lock file
// is opened without following links and counts only when it is a regular file the user owns; a
// stranger's file in the user's own folder is removed and made anew.
#pragma once

#include <string>

namespace vantor {

class TInstanceLock {
  public:
    // tmp: the shared folder in which the private one is made (another in tests).
    explicit TInstanceLock(std::string name, std::string tmp = "/tmp");
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // The folder for lock files, with a trailing "/": the first of the candidates above that
    // passes the owner check (the /tmp and cache folders are created when missing). "" when
    // none does.
    static std::string LockFolder(const std::string& tmp = "/tmp");
    // The lock file for a guard name, or "" when there is no folder to keep it in.
    static std::string LockPath(const std::string& name, const std::string& tmp = "/tmp");

    // True when this process now holds the guard (or already held it). False only when another
    // process of the user holds it. When no lock file of the user's own can be had, there is
    // nothing to guard with and the result is true: the program runs rather than never starting.
    bool Acquire();

  private:
    std::string name_;
    std::string tmp_;
    int fd_ = -1;
};

}  // namespace vantor
