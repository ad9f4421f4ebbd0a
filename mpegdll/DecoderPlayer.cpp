// Decoding and playing one stream. The output format is fixed at open to signed 16-bit samples
// at the stream's first rate and channel count, or at the recording format (libmpg123's own
// resampler and channel mapping); libmpg123 converts what it can to that format, and a frame it
// cannot convert ends the stream like its end. A sink that takes the sound at once is paced
// here to real time, at most kLead ahead, so "playing" lasts as long as the sound.
#include "mpegdll/DecoderPlayer.h"

#include "mpegdll/MpegDllApi.h"

#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace mpegdll {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLead = std::chrono::milliseconds(150);
// Reads that give neither sound nor an end before the stream is taken as ended.
constexpr int kMaxEmptyReads = 1000;

// The nice value of a priority level (-15 idle .. 15 time critical).
int NiceOf(int32_t level) {
    if (level <= -15) return 19;
    if (level <= -2) return 10;
    if (level == -1) return 5;
    if (level == 0) return 0;
    if (level == 1) return -5;
    if (level < 15) return -10;
    return -20;
}

void ApplyPriority(int32_t level) {
    // A refusal (raising without privilege) leaves the thread as it is.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), NiceOf(level));
}

}  // namespace

TDecoderPlayer::~TDecoderPlayer() {
    Close();
}

int TDecoderPlayer::Open(const char* fileName) {
    Close();
    if (!fileName || !*fileName) return MPEG_ERR_INPUT;
    fileName_ = fileName;
    const int error = OpenDecoder(SinkRecords(device_));
    if (error != MPEG_ERR_NONE) {
        fileName_.clear();
        return error;
    }
    mode_ = MPEG_MODE_STOPPED;
    return MPEG_ERR_NONE;
}

// Opens fileName_ for output at the stream's first rate and channel count, or at the recording
// format, and replaces the decoder in use (the playing thread is not running).
int TDecoderPlayer::OpenDecoder(bool recording) {
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) return MPEG_ERR_DECODER;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.);
    mpg123_format_none(mh);
    if (recording) {
        const int channels = RecordingChannels() == 2 ? MPG123_STEREO : MPG123_MONO;
        mpg123_format(mh, RecordingRate(), channels, MPG123_ENC_SIGNED_16);
    } else {
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    mpg123_frameinfo info{};
    if (mpg123_open(mh, fileName_.c_str()) != MPG123_OK ||
        mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        channels < 1 || channels > 2 || encoding != MPG123_ENC_SIGNED_16 ||
        (recording && (rate != RecordingRate() || channels != RecordingChannels())) ||
        mpg123_info(mh, &info) != MPG123_OK) {
        mpg123_delete(mh);
        return MPEG_ERR_INPUT;
    }
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
    mpg123_scan(mh);
    const off_t samples = mpg123_length(mh);  // in output frames
    if (mpg123_seek(mh, 0, SEEK_SET) < 0) {
        mpg123_delete(mh);
        return MPEG_ERR_INPUT;
    }
    if (mh_) mpg123_delete(mh_);
    mh_ = mh;
    recording_ = recording;
    streamRate_ = info.rate;
    rate_ = rate;
    channels_ = channels;
    const int64_t ms = samples > 0 ? static_cast<int64_t>(samples) * 1000 / rate : 0;
    lengthMs_ = static_cast<int32_t>(std::min<int64_t>(ms, INT32_MAX));
    positionFrames_ = 0;
    return MPEG_ERR_NONE;
}

int TDecoderPlayer::Play(int32_t startMs, int32_t endMs, uint8_t* endFlag) {
    const int32_t mode = mode_.load();
    if (mode == MPEG_MODE_CLOSED || mode == MPEG_MODE_PLAYING || mode == MPEG_MODE_PAUSED)
        return MPEG_ERR_MODE;
    JoinThread(false);
    endFlag_ = endFlag;
    startMs_ = std::max<int32_t>(startMs, 0);
    endMs_ = std::max<int32_t>(endMs, 0);
    return StartThread();
}

int TDecoderPlayer::Restart() {
    if (mode_.load() == MPEG_MODE_CLOSED) return MPEG_ERR_MODE;
    JoinThread(true);
    return StartThread();
}

int TDecoderPlayer::StartThread() {
    // The output device may have changed since the open: a recording takes only its format.
    const bool recording = SinkRecords(device_);
    if (recording != recording_) {
        const int error = OpenDecoder(recording);
        if (error != MPEG_ERR_NONE) {
            mode_ = MPEG_MODE_STOPPED;
            return error;
        }
    }
    const int64_t startFrame = MsToFrames(startMs_);
    endFrame_ = endMs_ > 0 ? MsToFrames(endMs_) : 0;
    {
        std::lock_guard decode(decodeMutex_);
        if (mpg123_seek(mh_, startFrame, SEEK_SET) < 0) {
            mode_ = MPEG_MODE_STOPPED;
            return MPEG_ERR_NOT_SEEKABLE;
        }
        positionFrames_ = startFrame;
    }
    std::string error;
    sink_ = OpenAudioSink(device_, outFile_, rate_, channels_, &error);
    if (!sink_) {
        mode_ = MPEG_MODE_STOPPED;
        return MPEG_ERR_OUTPUT;
    }
    stopRequest_ = false;
    pauseRequest_ = false;
    mode_ = MPEG_MODE_PLAYING;
    thread_ = std::thread(&TDecoderPlayer::Run, this);
    return MPEG_ERR_NONE;
}

void TDecoderPlayer::JoinThread(bool drop) {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopRequest_ = true;
            pauseRequest_ = false;
        }
        wake_.notify_all();
        thread_.join();
    }
    if (sink_ && drop) sink_->Drop();
    sink_.reset();
}

int TDecoderPlayer::Pause(bool resume) {
    std::unique_lock lock(mutex_);
    const int32_t mode = mode_.load();
    if (resume) {
        if (mode == MPEG_MODE_PAUSED) {
            pauseRequest_ = false;
            mode_ = MPEG_MODE_PLAYING;
            lock.unlock();
            wake_.notify_all();
            return MPEG_ERR_NONE;
        }
        return mode == MPEG_MODE_PLAYING ? MPEG_ERR_NONE : MPEG_ERR_MODE;
    }
    if (mode == MPEG_MODE_PLAYING) {
        pauseRequest_ = true;
        mode_ = MPEG_MODE_PAUSED;
        return MPEG_ERR_NONE;
    }
    return mode == MPEG_MODE_PAUSED ? MPEG_ERR_NONE : MPEG_ERR_MODE;
}

int TDecoderPlayer::Stop() {
    if (mode_.load() == MPEG_MODE_CLOSED) return MPEG_ERR_MODE;
    JoinThread(true);
    mode_ = MPEG_MODE_STOPPED;
    return MPEG_ERR_NONE;
}

int TDecoderPlayer::Close() {
    JoinThread(true);
    if (mh_) mpg123_delete(mh_);
    mh_ = nullptr;
    fileName_.clear();
    recording_ = false;
    streamRate_ = 0;
    rate_ = 0;
    channels_ = 0;
    lengthMs_ = 0;
    positionFrames_ = 0;
    endFlag_ = nullptr;
    mode_ = MPEG_MODE_CLOSED;
    return MPEG_ERR_NONE;
}

int TDecoderPlayer::Seek(int32_t posMs) {
    if (mode_.load() == MPEG_MODE_CLOSED) return MPEG_ERR_MODE;
    std::lock_guard decode(decodeMutex_);
    const int64_t frame = MsToFrames(std::max<int32_t>(posMs, 0));
    if (mpg123_seek(mh_, frame, SEEK_SET) < 0) return MPEG_ERR_NOT_SEEKABLE;
    positionFrames_ = frame;
    return MPEG_ERR_NONE;
}

void TDecoderPlayer::SetOutputDevice(int32_t device, const char* fileName) {
    device_ = device;
    outFile_ = fileName ? fileName : "";
}

void TDecoderPlayer::ResetMode() {
    int32_t ended = MPEG_MODE_ENDED;
    mode_.compare_exchange_strong(ended, MPEG_MODE_STOPPED);
}

int32_t TDecoderPlayer::Bitrate() {
    if (!mh_) return 0;
    std::lock_guard decode(decodeMutex_);
    mpg123_frameinfo info{};
    return mpg123_info(mh_, &info) == MPG123_OK ? info.bitrate : 0;
}

int32_t TDecoderPlayer::Layer() {
    if (!mh_) return 0;
    std::lock_guard decode(decodeMutex_);
    mpg123_frameinfo info{};
    return mpg123_info(mh_, &info) == MPG123_OK ? info.layer : 0;
}

int32_t TDecoderPlayer::PositionMs() const {
    if (rate_ <= 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(positionFrames_ * 1000 / rate_, INT32_MAX));
}

bool TDecoderPlayer::Pace(std::unique_lock<std::mutex>& lock, Clock::time_point start,
                          int64_t frames) {
    const auto due = start + std::chrono::microseconds(frames * 1000000 / rate_) - kLead;
    wake_.wait_until(lock, due, [&] { return stopRequest_ || pauseRequest_; });
    return !stopRequest_;
}

void TDecoderPlayer::Run() {
    ApplyPriority(priority_);
    const size_t frameBytes = static_cast<size_t>(channels_) * 2;
    // About 50 ms of sound per read, so that pacing keeps close to kLead ahead.
    const size_t chunk = frameBytes * static_cast<size_t>(rate_) / 20;
    std::vector<unsigned char> buffer(std::max<size_t>(chunk - chunk % frameBytes, 4096));
    auto paceStart = Clock::now();
    int64_t pacedFrames = 0;
    int emptyReads = 0;
    bool ended = false;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (pauseRequest_ && !stopRequest_) {
                const auto pausedAt = Clock::now();
                sink_->Pause();
                wake_.wait(lock, [&] { return !pauseRequest_ || stopRequest_; });
                if (!stopRequest_) sink_->Continue();
                paceStart += Clock::now() - pausedAt;  // what was ahead is still ahead
            }
            if (stopRequest_) break;
        }
        size_t done = 0;
        int rc = MPG123_OK;
        bool atEnd = false;
        {
            std::lock_guard decode(decodeMutex_);
            rc = mpg123_read(mh_, buffer.data(), buffer.size(), &done);
            done -= done % frameBytes;
            if (endFrame_ > 0) {
                const int64_t left = std::max<int64_t>(endFrame_ - positionFrames_, 0);
                if (static_cast<int64_t>(done / frameBytes) >= left) {
                    done = static_cast<size_t>(left) * frameBytes;
                    atEnd = true;
                }
            }
            positionFrames_ += static_cast<int64_t>(done / frameBytes);
        }
        if (done > 0) {
            emptyReads = 0;
            if (!sink_->Write(buffer.data(), done)) atEnd = true;
            // The clock starts when the sink took the first sound: a device may take seconds
            // to open.
            if (pacedFrames == 0) paceStart = Clock::now();
            pacedFrames += static_cast<int64_t>(done / frameBytes);
        } else if (++emptyReads > kMaxEmptyReads) {
            atEnd = true;
        }
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) atEnd = true;  // MPG123_DONE or failure
        if (atEnd) {
            ended = true;
            break;
        }
        if (sink_->Paced()) {
            std::unique_lock lock(mutex_);
            if (!Pace(lock, paceStart, pacedFrames)) break;
        }
    }
    if (!ended) return;
    // Let the last sound be heard before the end is told: as long as it lasts from when the
    // sink began taking it. A stop cuts this short.
    std::unique_lock lock(mutex_);
    const auto due = paceStart + std::chrono::microseconds(pacedFrames * 1000000 / rate_);
    wake_.wait_until(lock, due, [&] { return stopRequest_; });
    if (stopRequest_) return;
    sink_->Drop();
    mode_ = MPEG_MODE_ENDED;
    if (endFlag_) std::atomic_ref<uint8_t>(*endFlag_).store(1, std::memory_order_release);
}

}  // namespace mpegdll
