// The scrambling transform and the owner-only staging file (see PictureScrambler.h).
#include "show/PictureScrambler.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

void ScrambleBytes(std::vector<uint8_t>& bytes) {
    for (uint8_t& b : bytes) b = ScrambleByte(b);
}

void UnscrambleBytes(std::vector<uint8_t>& bytes) {
    for (uint8_t& b : bytes) b = UnscrambleByte(b);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return true;
}

bool WriteStagingFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // unlink removes a link itself, never its target; O_EXCL|O_NOFOLLOW then refuses anything
    // that appeared in between.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    const bool ok = ::close(fd) == 0 && done == bytes.size();
    if (!ok) ::unlink(path.c_str());
    return ok;
}

bool UnscramblePictureFile(const std::string& source, const std::string& staging) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(source, bytes)) return false;
    UnscrambleBytes(bytes);
    return WriteStagingFile(staging, bytes);
}

}  // namespace vantor
