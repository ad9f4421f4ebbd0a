// TMediaPlayer: plays one sound file by name through a GStreamer `playbin`, the way the music
// playlist drives a media device: open a file, play it, ask whether it plays, stop, close, and
// hear about the end of play.
//
// The end of play (end of stream, an error, or a stop that cuts a play short) raises OnNotify
// exactly once per Play, always from the GLib main loop of the calling thread: a bus watch or an
// idle source on the default main context, which Qt's event loop runs on the UI thread. No
// thread of ours is involved, and no call blocks longer than an open needs to read the file.
//
// The audio device is the system default, unless the sink choice (VANTOR_AUDIO_SINK, see
// platform/audio/AudioSinkChoice.h) says otherwise: "null" discards the sound, "wav:PATH"
// records it through TWavRecorder; both are paced in real time like a device and end in the
// same converter chain to the recording format, so every track reaches them in one format.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantor {

enum class TMPModes { mpNotReady, mpStopped, mpPlaying };

// How the play that OnNotify reports ended.
enum class TMPNotifyValues { nvSuccessful, nvAborted, nvFailure };

class TMediaPlayer {
  public:
    TMediaPlayer();
    ~TMediaPlayer();
    TMediaPlayer(const TMediaPlayer&) = delete;
    TMediaPlayer& operator=(const TMediaPlayer&) = delete;

    std::string FileName;

    // Opens FileName and waits until it is ready to play. Throws std::runtime_error when the
    // file cannot be opened or holds no sound that can be decoded.
    void Open();
    // Starts playing from the current position (from the start again after an end). Throws
    // when nothing is open.
    void Play();
    // Stops playing and keeps the position; a play in progress is reported as aborted.
    void Stop();
    // Closes the file; does nothing when none is open. A pending end is not reported.
    void Close();
    TMPModes Mode() const;

    // Raised on the thread that runs the default GLib main context.
    std::function<void(TMediaPlayer* sender)> OnNotify;
    TMPNotifyValues NotifyValue() const { return notifyValue_; }

  private:
    struct TPipeline;
    void Finish(TMPNotifyValues value);
    void PostNotify(TMPNotifyValues value);

    std::unique_ptr<TPipeline> pipeline_;
    bool opened_ = false;
    bool playing_ = false;  // a Play whose end has not been reported yet
    bool ended_ = false;    // the last play ran to its end: the next Play rewinds
    TMPNotifyValues notifyValue_ = TMPNotifyValues::nvSuccessful;
    TMPNotifyValues postedValue_ = TMPNotifyValues::nvSuccessful;
    void* posted_ = nullptr;  // the idle source that will report a stop
};

}  // namespace vantor
