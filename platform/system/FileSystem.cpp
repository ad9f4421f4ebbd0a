// POSIX implementation of the file services. The atomic write creates its temporary file with
// O_EXCL beside the target (a rename only replaces atomically within one file system), syncs
// the data before the rename and the folder after it, so a crash leaves the old or the new file.
#include "platform/system/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

namespace {

// Reads errno when called, so it must come straight after the failing call, before close or unlink
// can change it.
std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Loops over short writes and retries on EINTR; on any other error it returns false with errno
// still set by write.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Examples: "a/b/c" gives "a/b", "/c" gives "/", and "c" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A symbolic link is replaced by following it: the settings live in its target.
std::string ResolveTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        // realpath follows the whole chain of links; when it fails, as for a link to a missing
        // file, the path itself is kept and the rename then replaces the link.
        if (::realpath(path.c_str(), resolved)) return resolved;
    }
    return path;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    // stat follows links, so a dangling link gives false.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    // An empty folder name lists the current folder.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    const int dfd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        bool isDir = entry->d_type == DT_DIR;
        // Some file systems report DT_UNKNOWN, and DT_LNK says nothing of the target; fstatat with
        // flags 0 follows the link, so a link to a folder is left out, while an entry that cannot
        // be stat'ed counts as a file.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st;
            isDir = ::fstatat(dfd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        if (!isDir) names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

bool ReadWholeFile(const std::string& path, std::string& data) {
    data.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Opening a folder read-only succeeds, so fstat is what rejects it.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buffer[65536];
    // Reads until end of file instead of trusting st_size.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // Cleared so a failed read never leaves part of the file in data.
            data.clear();
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error) {
    // Shared by all calls in the process, so concurrent writes get distinct names; the pid keeps
    // processes apart.
    static std::atomic<unsigned> counter{0};
    std::string dummy;
    // With no error pointer, messages go to dummy, so later code assigns err unconditionally.
    std::string& err = error ? *error : dummy;
    const std::string target = ResolveTarget(path);
    const std::string folder = FolderOf(target);
    const size_t slash = target.rfind('/');
    // Example: "/etc/v/s.conf" gives folder "/etc/v", base "s.conf", and with pid 1234 and counter
    // 0 the temporary "/etc/v/.s.conf.tmp-1234-0".
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

    // A file this user may not write is left alone: renaming over it would replace it all the
    // same, which an ordinary write could not do.
    if (::access(target.c_str(), F_OK) == 0 &&
        ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        err = target + " is read-only";
        return false;
    }
    std::string temp;
    int fd = -1;
    // EEXIST means the name is taken, so the next counter value is tried, up to 100 names; any
    // other error stops at once; O_EXCL with O_NOFOLLOW makes open fail rather than write through
    // anything already at that name.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + base + ".tmp-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        err = ErrnoText("cannot create a temporary file in " + folder);
        return false;
    }
    // errno is turned into text before close and unlink run; used only while fd is still open.
    auto fail = [&](const std::string& what) {
        err = ErrnoText(what);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd, data)) return fail("cannot write " + temp);
    struct stat old;
    if (::stat(target.c_str(), &old) == 0) {
        // Copies all permission bits, including setuid, setgid and sticky; a new file keeps 0666
        // less the umask.
        if (::fchmod(fd, old.st_mode & 07777) != 0) return fail("cannot set permissions");
        // Only root may give a file to another owner; a failure is ignored, and (void)! discards
        // the result without a warning.
        if (::geteuid() == 0) (void)!::fchown(fd, old.st_uid, old.st_gid);
    }
    // The data reaches the disk before the rename can make it visible under the target name.
    if (::fsync(fd) != 0) return fail("cannot sync " + temp);
    // close can report a delayed write error; fd is already closed here, so fail, which closes
    // again, is not used.
    if (::close(fd) != 0) {
        err = ErrnoText("cannot close " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = ErrnoText("cannot replace " + target);
        ::unlink(temp.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself durable; a failure is ignored, as the new file is
    // already in place.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool CanReplaceFile(const std::string& path) {
    const std::string target = ResolveTarget(path);
    // Creating the temporary file and renaming it need write and search permission on the folder;
    // a missing target counts as replaceable.
    if (::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    return ::access(target.c_str(), F_OK) != 0 ||
           ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

bool CreateFolders(const std::string& path, unsigned mode, std::string* error) {
    std::string dummy;
    std::string& err = error ? *error : dummy;
    if (path.empty()) {
        err = "no folder name";
        return false;
    }
    // Walk down from the root, creating what is missing; an existing part must be a folder.
    size_t next = path.find_first_not_of('/');
    // Example: "/a//b" checks "/a", skips the doubled slash, then checks "/a//b"; a relative path
    // is walked from the current folder.
    while (next != std::string::npos) {
        const size_t slash = path.find('/', next);
        const std::string part = path.substr(0, slash);
        struct stat st;
        if (::stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                err = part + " is not a folder";
                return false;
            }
        } else if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            err = ErrnoText("cannot create the folder " + part);
            return false;
        }
        next = slash == std::string::npos ? slash : path.find_first_not_of('/', slash);
    }
    return true;
}

std::string UserConfigFolder() {
    std::string config;
    // A relative XDG_CONFIG_HOME is ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            // With no HOME and no password entry, home is "", giving "/.config/".
            home = pw ? pw->pw_dir : "";
        }
        config = std::string(home) + "/.config";
    }
    while (!config.empty() && config.back() == '/') config.pop_back();
    return config + "/";
}

std::string ProgramFileName() {
    char buffer[PATH_MAX];
    // readlink writes no terminating NUL; the length n bounds the string, and failure gives an
    // empty name.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    return std::string(buffer, static_cast<size_t>(n));
}

}  // namespace vantor
