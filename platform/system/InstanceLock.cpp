// flock rather than fcntl locks: an flock belongs to the open file, so another open of the same
// file in this process would not silently share or drop it. Every check is made on what was
// actually opened (lstat of a folder that is then used by path is safe here, because only the
// user can write to a folder that passed the check; the file itself is checked with fstat after
// an open that follows no link).
#include "platform/system/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

// A folder of the user's own that no one else can write to.
bool PrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Creates the folder 0700 when it is missing; true when it then passes the check.
bool MakePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return PrivateFolder(path);
}

// An absolute folder path from the environment, without a trailing "/"; "" when unset.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    std::string folder = value && *value == '/' ? value : "";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string Joined(std::string folder, const std::string& name) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + name;
}

}  // namespace

TInstanceLock::TInstanceLock(std::string name, std::string tmp)
    : name_(std::move(name)), tmp_(std::move(tmp)) {}

TInstanceLock::~TInstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string TInstanceLock::LockFolder(const std::string& tmpBase) {
    if (const std::string runtime = Environment("XDG_RUNTIME_DIR");
        !runtime.empty() && PrivateFolder(runtime))
        return runtime + "/";
    const std::string uid = std::to_string(::getuid());
    if (const std::string tmp = Joined(tmpBase, "vantorscreen-" + uid); MakePrivateFolder(tmp))
        return tmp + "/";
    // /tmp is shared: another user may have taken the name first. The cache folder is the user's.
    std::string cache = Environment("XDG_CACHE_HOME");
    if (cache.empty()) {
        const std::string home = Environment("HOME");
        if (home.empty()) return "";
        cache = Joined(home, ".cache");
        ::mkdir(cache.c_str(), 0700);
    }
    if (const std::string own = Joined(cache, "vantorscreen"); MakePrivateFolder(own))
        return own + "/";
    return "";
}

std::string TInstanceLock::LockPath(const std::string& name, const std::string& tmp) {
    const std::string folder = LockFolder(tmp);
    return folder.empty() ? "" : folder + name + ".lock";
}

bool TInstanceLock::Acquire() {
    if (fd_ >= 0) return true;
    const std::string path = LockPath(name_, tmp_);
    if (path.empty()) return true;
    int fd = -1;
    // A link, a FIFO or a stranger's file at the path is not ours: the folder is, so it goes.
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid())
            break;
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return true;
    }
    if (fd < 0) return true;
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held;
    }
    fd_ = fd;
    return true;
}

}  // namespace vantor
