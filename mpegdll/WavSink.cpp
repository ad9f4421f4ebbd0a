// WAV file output: a canonical 44-byte header (PCM, 16 bits) followed by the samples as given.
#include "mpegdll/WavSink.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace mpegdll {

namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - 36;

// The file this process began last, and its format: further streams of that format append.
struct TBegunFile {
    std::mutex mutex;
    std::string path;
    long rate = 0;
    int channels = 0;
};

TBegunFile& BegunFile() {
    static TBegunFile begun;
    return begun;
}

void Put16(unsigned char* p, uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}

void Put32(unsigned char* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}

bool WriteAllAt(int fd, const unsigned char* data, size_t bytes, off_t offset) {
    while (bytes > 0) {
        const ssize_t n = pwrite(fd, data, bytes, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        bytes -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

}  // namespace

TWavSink::~TWavSink() {
    if (fd_ >= 0) close(fd_);
}

bool TWavSink::Open(const std::string& path, long rate, int channels, std::string* error) {
    TBegunFile& begun = BegunFile();
    std::lock_guard lock(begun.mutex);
    rate_ = rate;
    channels_ = channels;
    const bool append = begun.path == path && begun.rate == rate && begun.channels == channels;
    if (append) {
        fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
        struct stat st {};
        if (fd_ >= 0 && fstat(fd_, &st) == 0 && st.st_size >= kHeaderBytes) {
            dataBytes_ = static_cast<uint64_t>(st.st_size) - kHeaderBytes;
            dataBytes_ -= dataBytes_ % static_cast<uint64_t>(2 * channels);
            return true;
        }
        if (fd_ >= 0) close(fd_);
    }
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        begun.path.clear();
        return false;
    }
    dataBytes_ = 0;
    if (!WriteHeader()) {
        if (error) *error = path + ": cannot write";
        return false;
    }
    begun.path = path;
    begun.rate = rate;
    begun.channels = channels;
    return true;
}

bool TWavSink::WriteHeader() {
    unsigned char h[kHeaderBytes];
    const uint32_t blockAlign = static_cast<uint32_t>(channels_) * 2;
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, static_cast<uint32_t>(36 + dataBytes_));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<uint32_t>(channels_));
    Put32(h + 24, static_cast<uint32_t>(rate_));
    Put32(h + 28, static_cast<uint32_t>(rate_) * blockAlign);
    Put16(h + 32, blockAlign);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, static_cast<uint32_t>(dataBytes_));
    return WriteAllAt(fd_, h, sizeof h, 0);
}

bool TWavSink::Write(const unsigned char* data, size_t bytes) {
    if (fd_ < 0) return false;
    if (dataBytes_ + bytes > kMaxDataBytes) return false;
    if (!WriteAllAt(fd_, data, bytes, static_cast<off_t>(kHeaderBytes + dataBytes_))) return false;
    dataBytes_ += bytes;
    unsigned char size[4];
    Put32(size, static_cast<uint32_t>(36 + dataBytes_));
    if (!WriteAllAt(fd_, size, 4, 4)) return false;
    Put32(size, static_cast<uint32_t>(dataBytes_));
    return WriteAllAt(fd_, size, 4, 40);
}

}  // namespace mpegdll
