// The WAV file behind a recording (see WavRecorder.h): a RIFF header with a PCM "fmt " chunk,
// then the "data" chunk, which runs to the end of the file. Sizes are 32-bit little-endian.
#include "platform/audio/WavRecorder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantor {

namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr int kBits = 16;

void Put16(uint8_t* p, uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}
void Put32(uint8_t* p, uint32_t v) {
    Put16(p, v & 0xFFFF);
    Put16(p + 2, v >> 16);
}
uint32_t Get16(const uint8_t* p) {
    return p[0] | p[1] << 8;
}
uint32_t Get32(const uint8_t* p) {
    return Get16(p) | Get16(p + 2) << 16;
}

bool WriteAllAt(int fd, const uint8_t* data, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
        at += n;
    }
    return true;
}

// Holds an exclusive flock on the file for one step.
class TFileLock {
  public:
    explicit TFileLock(int fd) : fd_(fd) {
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~TFileLock() { ::flock(fd_, LOCK_UN); }

  private:
    int fd_;
};

}  // namespace

bool TWavRecorder::Open(std::string* error) {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) return true;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        if (error) *error = path_ + ": " + std::strerror(errno);
        return false;
    }
    TFileLock file(fd_);
    if (Continue() || Begin()) return true;
    if (error) *error = path_ + ": cannot write";
    ::close(fd_);
    fd_ = -1;
    return false;
}

bool TWavRecorder::IsOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

void TWavRecorder::Close() {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// True when the file is a WAV file of the recording format whose data chunk runs to its end.
bool TWavRecorder::Continue() {
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size < kHeaderBytes || st.st_size > UINT32_MAX)
        return false;
    uint8_t head[12];
    if (::pread(fd_, head, sizeof head, 0) != sizeof head || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    bool formatOk = false;
    for (uint64_t at = 12; at + 8 <= uint64_t(st.st_size);) {
        uint8_t chunk[24];
        const ssize_t got = ::pread(fd_, chunk, sizeof chunk, off_t(at));
        if (got < 8) return false;
        const uint32_t size = Get32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (got < 24 || size < 16) return false;
            const uint32_t tag = Get16(chunk + 8);
            formatOk = (tag == 1 || tag == 0xFFFE) && Get16(chunk + 10) == kChannels &&
                       Get32(chunk + 12) == uint32_t(kRate) && Get16(chunk + 22) == kBits;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Something after the samples (a tag chunk, say) would end up amid them.
            if (!formatOk || at + 8 + size + 8 <= uint64_t(st.st_size)) return false;
            dataStart_ = uint32_t(at + 8);
            return true;
        }
        at += 8 + uint64_t(size) + (size & 1);
    }
    return false;
}

// Starts the file afresh: a header and no samples.
bool TWavRecorder::Begin() {
    uint8_t h[kHeaderBytes];
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, kHeaderBytes - 8);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, kChannels);
    Put32(h + 24, kRate);
    Put32(h + 28, kRate * kFrameBytes);
    Put16(h + 32, kFrameBytes);
    Put16(h + 34, kBits);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, 0);
    dataStart_ = kHeaderBytes;
    return ::ftruncate(fd_, 0) == 0 && WriteAllAt(fd_, h, sizeof h, 0);
}

bool TWavRecorder::Write(const void* data, size_t bytes) {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) return false;
    bytes -= bytes % kFrameBytes;
    if (bytes == 0) return true;
    TFileLock file(fd_);
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || st.st_size < off_t(dataStart_)) return false;
    // Whole frames only: a part frame at the end (a write cut short) is written over.
    const uint64_t held = (uint64_t(st.st_size) - dataStart_) / kFrameBytes * kFrameBytes;
    const uint64_t total = held + bytes;
    if (dataStart_ + total > UINT32_MAX) return false;  // a WAV file's sizes are 32-bit
    if (!WriteAllAt(fd_, static_cast<const uint8_t*>(data), bytes, off_t(dataStart_ + held)))
        return false;
    uint8_t size[4];
    Put32(size, uint32_t(dataStart_ - 8 + total));
    if (!WriteAllAt(fd_, size, 4, 4)) return false;
    Put32(size, uint32_t(total));
    return WriteAllAt(fd_, size, 4, dataStart_ - 4);
}

}  // namespace vantor
