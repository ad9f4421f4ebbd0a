// TWavRecorder: the one writer of recorded sound, used by both music players. Every recording
// has one format, 16-bit stereo at 44100 Hz (the players convert to it before they write), so
// the tracks of a playlist follow each other in one file at their true pitch, whichever player
// and whatever file format each came from.
//
// Opening continues a WAV file of that format whose data chunk is its last; anything else at
// the path is started afresh. Every write appends whole frames at the file's current end under
// an exclusive flock and then brings the header's sizes up to date, so the file is complete
// whenever it is read, and two recorders of one file (the program's and the decoder library's
// each have their own) append in the order they write instead of overwriting each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace vantor {

class TWavRecorder {
  public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kFrameBytes = kChannels * 2;

    explicit TWavRecorder(std::string path) : path_(std::move(path)) {}
    ~TWavRecorder() { Close(); }
    TWavRecorder(const TWavRecorder&) = delete;
    TWavRecorder& operator=(const TWavRecorder&) = delete;

    const std::string& Path() const { return path_; }
    // Opens (or continues) the file; false, with `error` set, when it cannot be written.
    // Open again after Close continues where the file ends.
    bool Open(std::string* error = nullptr);
    bool IsOpen() const;
    // Appends interleaved samples of the recording format (a trailing part frame is dropped);
    // false when the file is not open, cannot be written or would pass 4 GiB.
    bool Write(const void* data, size_t bytes);
    void Close();

  private:
    bool Continue();
    bool Begin();

    std::string path_;
    mutable std::mutex mutex_;  // the players write from their own threads
    int fd_ = -1;
    uint32_t dataStart_ = 44;  // where the samples begin
};

}  // namespace vantor
