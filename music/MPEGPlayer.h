// TMPEGPlayer: plays one MPEG audio file at a time through mpegdll.so, a decoder library loaded
// at run time. The component keeps the play state on the UI thread and turns every failure the
// library reports into a TMPEGError. The library plays on a thread of its own and tells that it
// reached the end only by setting a one-byte flag whose address it was given; a QTimer on the UI
// thread looks at that flag (and at the position) every TimerFreq milliseconds and raises
// OnPlayEnd there, so the playlist never runs on the library's thread.
//
// The flag is the one datum both threads touch; it is accessed only through std::atomic_ref.
// Destruction stops a stream that is still playing, so the library never writes into a freed
// player; the library itself stays loaded until the process ends.
#pragma once

#include "music/MPEGError.h"
#include "platform/system/DynamicLibrary.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace vantor {

class TMPEGPlayer;

// Thread priority levels handed to the library.
enum class TPlayPriority : uint8_t {
    Idle,         // -15
    Lowest,       // -2
    BelowNormal,  // -1
    Normal,       // 0
    AboveNormal,  // 1
    Highest,      // 2
    TimeCritical  // 15
};

enum class TOutputDevice : uint8_t { wavemapper, pcmfile };

using TMPEGNotifyEvent = std::function<void(TMPEGPlayer* Sender)>;
using TPosUpdateEvent = std::function<void(int Pos, int Len)>;

class TMPEGPlayer {
  public:
    static constexpr const char* kLibraryName = "mpegdll.so";
    static constexpr int kEntryPointCount = 19;
    // The names looked up, in this order.
    static const std::array<const char*, kEntryPointCount> kEntryPointNames;

    TMPEGPlayer();
    ~TMPEGPlayer();
    TMPEGPlayer(const TMPEGPlayer&) = delete;
    TMPEGPlayer& operator=(const TMPEGPlayer&) = delete;

    // Operations; each raises TMPEGError on failure.
    void LoadDecoder();
    void Open();
    void Play();
    void SetPaused(bool value);
    void Stop();
    void Restart();
    void Close();
    int GetMode();
    int GetPosition();
    int GetLength();

    // Published properties.
    TPlayPriority PlayerPriority() const;
    void SetPlayerPriority(TPlayPriority value);  // hands it to the library when loaded
    bool UseTimer() const { return useTimer_; }
    void SetUseTimer(bool value) { useTimer_ = value; }
    int TimerFreq() const { return timerFreq_; }
    void SetTimerFreq(int value);  // 0 also sets UseTimer false
    bool AutoPlay() const { return autoPlay_; }
    void SetAutoPlay(bool value) { autoPlay_ = value; }
    const std::string& StreamName() const { return streamName_; }
    void SetStreamName(const std::string& value);  // closes the open stream
    TOutputDevice OutputDevice() const;
    void SetOutputDevice(TOutputDevice value);  // pcmfile only while OutFilename is set
    const std::string& OutFilename() const { return outFilename_; }
    void SetOutFilename(const std::string& value) { outFilename_ = value; }
    const std::string& PathToDLL() const { return pathToDll_; }
    void SetPathToDLL(const std::string& value) { pathToDll_ = value; }
    int StartPos() const { return startPos_; }
    void SetStartPos(int value) { startPos_ = value; }
    int EndPos() const { return endPos_; }
    void SetEndPos(int value) { endPos_ = value; }
    int PlayedXTimes() const { return playedXTimes_; }

    // Published events.
    TPosUpdateEvent OnPosUpdate;
    TMPEGNotifyEvent OnPlayEnd;

    // Further state.
    bool Loaded() const { return lib_.Loaded(); }
    bool Opened() const { return opened_; }
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    uint8_t Ended() const;
    int PriorityValue() const { return priorityValue_; }
    int DeviceCode() const { return deviceCode_; }
    int StreamLength() const { return streamLength_; }
    int LastErrorCode() const { return lastErrorCode_; }
    // The library file that LoadDecoder asks the loader for (PathToDLL + kLibraryName).
    std::string LibraryPath() const;
    // The position timer; null until the library is loaded.
    QTimer* Timer() const { return timer_.get(); }

    // The timer's handler; public so that a caller may run a tick at once.
    void TimerTick();

    // The text of a library error code; codes outside the table get a generic text.
    static std::string ErrorMessage(int code);

  private:
    struct EntryPoints;

    void CheckLibrary() const;
    void CheckError();
    [[noreturn]] void Raise(int code) const;
    void StartTimer();
    void SetEnded(uint8_t value);

    TDynamicLibrary lib_;
    std::unique_ptr<EntryPoints> entries_;
    std::unique_ptr<QTimer> timer_;
    std::string pathToDll_;
    std::string streamName_;
    std::string outFilename_;
    int deviceCode_ = 0;
    int startPos_ = 0;
    int endPos_ = 0;
    bool opened_ = false;
    bool playing_ = false;
    bool paused_ = false;
    alignas(std::atomic_ref<uint8_t>::required_alignment) mutable uint8_t ended_ = 0;
    bool autoPlay_ = false;
    int priorityValue_ = 0;
    bool useTimer_ = false;
    int timerFreq_ = 0;
    int playedXTimes_ = 0;
    int streamLength_ = 0;
    int lastErrorCode_ = 0;
};

}  // namespace vantor
