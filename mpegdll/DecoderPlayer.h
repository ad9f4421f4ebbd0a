// TDecoderPlayer: the state behind the library's entry points. One stream at a time is decoded
// by libmpg123 into signed 16-bit samples on a playing thread of its own and written to a
// TAudioSink. A device hears the stream at its own rate and channels; a recording takes one
// format, so for it libmpg123 resamples the stream to that rate and channel count (the decoder
// is opened afresh when a play needs the other output). The caller's calls all come from one
// thread; the playing thread shares with it the mode, the position and the decoder handle (under
// decodeMutex_), and writes the caller's end byte, atomically, when the stream has been played to
// its end. Stopping, closing or restarting always joins the playing thread first, so no call races
// a running decode.
//
// Every operation returns an MPEG_ERR_* code; 0 means success.
#pragma once

#include "mpegdll/AudioSink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct mpg123_handle_struct;

namespace mpegdll {

class TDecoderPlayer {
  public:
    TDecoderPlayer() = default;
    ~TDecoderPlayer();
    TDecoderPlayer(const TDecoderPlayer&) = delete;
    TDecoderPlayer& operator=(const TDecoderPlayer&) = delete;

    int Open(const char* fileName);
    int Play(int32_t startMs, int32_t endMs, uint8_t* endFlag);
    int Pause(bool resume);
    int Restart();
    int Stop();
    int Close();
    int Seek(int32_t posMs);
    void SetPriority(int32_t level) { priority_ = level; }
    void SetOutputDevice(int32_t device, const char* fileName);
    void ResetMode();

    int32_t Mode() const { return mode_.load(); }
    int32_t Frequency() const { return static_cast<int32_t>(streamRate_); }
    int32_t Bitrate();
    int32_t Layer();
    int32_t PositionMs() const;
    int32_t LengthMs() const { return lengthMs_; }

  private:
    int OpenDecoder(bool recording);
    int StartThread();
    void JoinThread(bool drop);
    void Run();
    bool Pace(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point start,
              int64_t frames);
    int64_t MsToFrames(int64_t ms) const { return ms * rate_ / 1000; }

    mpg123_handle_struct* mh_ = nullptr;
    std::mutex decodeMutex_;  // guards mh_ while the playing thread runs
    std::string fileName_;
    bool recording_ = false;  // the decoder puts out the recording format
    long streamRate_ = 0;     // the stream's own rate
    long rate_ = 0;           // the decoder's output: frames per second and channels
    int channels_ = 0;
    int32_t lengthMs_ = 0;
    int32_t priority_ = 0;
    int32_t device_ = 0;
    std::string outFile_;

    std::unique_ptr<TAudioSink> sink_;
    std::thread thread_;
    std::mutex mutex_;  // guards the requests below and wakes the thread
    std::condition_variable wake_;
    bool stopRequest_ = false;
    bool pauseRequest_ = false;
    std::atomic<int32_t> mode_{0};
    std::atomic<int64_t> positionFrames_{0};  // frames decoded from the stream's start
    int32_t startMs_ = 0;
    int32_t endMs_ = 0;     // 0 = to the end
    int64_t endFrame_ = 0;  // endMs_ in output frames, for the playing thread
    uint8_t* endFlag_ = nullptr;
};

}  // namespace mpegdll
