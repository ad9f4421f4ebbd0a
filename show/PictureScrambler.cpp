// The scrambling transform and the safe whole-file read (see PictureScrambler.h).
#include "show/PictureScrambler.h"

#include <cerrno>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantor {

void ScrambleBytes(std::vector<uint8_t>& bytes) {
    for (uint8_t& b : bytes) b = ScrambleByte(b);
}

void UnscrambleBytes(std::vector<uint8_t>& bytes) {
    for (uint8_t& b : bytes) b = UnscrambleByte(b);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes, uint64_t maxBytes) {
    bytes.clear();
    // O_NONBLOCK: opening a FIFO with no writer, or a device, returns at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        uint64_t(st.st_size) > maxBytes) {
        ::close(fd);
        return false;
    }
    // The size read may differ from what fstat said if the file changes meanwhile: the limit
    // holds for what is read.
    try {
        bytes.reserve(size_t(st.st_size));
        uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || bytes.size() + size_t(n) > maxBytes) {
                ::close(fd);
                WipeBytes(bytes);
                return false;
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        bytes = {};
        return false;
    }
    ::close(fd);
    return true;
}

bool ReadScrambledPicture(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& bytes) {
    if (!ReadFileBytes(path, bytes, maxBytes)) return false;
    UnscrambleBytes(bytes);
    return true;
}

void WipeBytes(std::vector<uint8_t>& bytes) {
    if (!bytes.empty()) explicit_bzero(bytes.data(), bytes.size());
    bytes.clear();
}

}  // namespace vantor
