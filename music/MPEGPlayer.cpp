// The MPEG player's state machine. Every library call is followed by the library's LastError;
// a positive code becomes a TMPEGError with the table text, and flags change only after the
// call went through. File names go to the library in fixed buffers (511 and 259 characters
// at most), as the library's entry table promises no more. A longer name is refused rather
// than cut: a cut output name could overwrite some other file.
#include "music/MPEGPlayer.h"

#include "mpegdll/MpegDllApi.h"

#include <QTimer>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vantor {

namespace {

// Both sizes count the terminating zero, so names of at most 511 and 259 characters fit; the
// checks in Open and Play refuse anything longer.
constexpr size_t kStreamNameBuffer = 512;
constexpr size_t kOutFileBuffer = 260;

// Indexed by error code: entry 0 is the text for a missing library, used by Raise(0), and entries
// 1 to 5 follow the MPEG_ERR_* codes.
const char* const kMessages[] = {
    "MPEG library not loaded", "Internal decoder error",       "Incorrect mode",
    "Input stream error",      "Input stream is non-seekable", "Output device failure"};

// Indexed by TPlayPriority: the enum's position picks the level sent to SetPriority, so index 3
// sends 0.
constexpr int kPriorityValues[] = {-15, -2, -1, 0, 1, 2, 15};

// Copies at most bufferSize - 1 bytes into a zero-filled buffer, so the result is always
// zero-terminated.
std::vector<char> ZeroTerminated(const std::string& text, size_t bufferSize) {
    std::vector<char> buffer(bufferSize, '\0');
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), bufferSize - 1));
    return buffer;
}

}  // namespace

// The order here must match the indices in EntryPoints' constructor: name i resolves to a[i].
const std::array<const char*, TMPEGPlayer::kEntryPointCount> TMPEGPlayer::kEntryPointNames = {
    "init",        "deinit",          "Open",          "Pause",     "Restart",         "Stop",
    "SetPriority", "SetOutputDevice", "Play",          "Close",     "GetFrequency",    "GetBitrate",
    "GetLayer",    "GetPlayerMode",   "GetCurrentPos", "GetLength", "ResetPlayerMode", "Seek",
    "LastError"};

// The resolved table, in the order of kEntryPointNames.
struct TMPEGPlayer::EntryPoints {
    MpegInitProc init;
    MpegDeinitProc deinit;
    MpegOpenProc open;
    MpegPauseProc pause;
    MpegVoidProc restart;
    MpegVoidProc stop;
    MpegSetPriorityProc setPriority;
    MpegSetOutputDeviceProc setOutputDevice;
    MpegPlayProc play;
    MpegVoidProc close;
    MpegIntProc getFrequency;
    MpegIntProc getBitrate;
    MpegIntProc getLayer;
    MpegIntProc getPlayerMode;
    MpegIntProc getCurrentPos;
    MpegIntProc getLength;
    MpegVoidProc resetPlayerMode;
    MpegSeekProc seek;
    MpegIntProc lastError;

    // Fills the table from addresses in lookup order.
    explicit EntryPoints(void* const* a)
        : init(reinterpret_cast<MpegInitProc>(a[0])),
          deinit(reinterpret_cast<MpegDeinitProc>(a[1])),
          open(reinterpret_cast<MpegOpenProc>(a[2])),
          pause(reinterpret_cast<MpegPauseProc>(a[3])),
          restart(reinterpret_cast<MpegVoidProc>(a[4])),
          stop(reinterpret_cast<MpegVoidProc>(a[5])),
          setPriority(reinterpret_cast<MpegSetPriorityProc>(a[6])),
          setOutputDevice(reinterpret_cast<MpegSetOutputDeviceProc>(a[7])),
          play(reinterpret_cast<MpegPlayProc>(a[8])),
          close(reinterpret_cast<MpegVoidProc>(a[9])),
          getFrequency(reinterpret_cast<MpegIntProc>(a[10])),
          getBitrate(reinterpret_cast<MpegIntProc>(a[11])),
          getLayer(reinterpret_cast<MpegIntProc>(a[12])),
          getPlayerMode(reinterpret_cast<MpegIntProc>(a[13])),
          getCurrentPos(reinterpret_cast<MpegIntProc>(a[14])),
          getLength(reinterpret_cast<MpegIntProc>(a[15])),
          resetPlayerMode(reinterpret_cast<MpegVoidProc>(a[16])),
          seek(reinterpret_cast<MpegSeekProc>(a[17])),
          lastError(reinterpret_cast<MpegIntProc>(a[18])) {}
};

TMPEGPlayer::TMPEGPlayer() = default;

// The timer goes first, so no later tick can reach the library while it is stopped and closed
// below; their errors are not checked, since a destructor must not throw.
TMPEGPlayer::~TMPEGPlayer() {
    timer_.reset();
    // The library holds the address of ended_ while it plays: take it back before it dangles.
    if (lib_.Loaded() && entries_ && (playing_ || opened_)) {
        entries_->stop();
        entries_->close();
    }
}

// A code outside the table, for example 7, gives "MPEG library error 7".
std::string TMPEGPlayer::ErrorMessage(int code) {
    if (code >= 0 && code < static_cast<int>(std::size(kMessages))) return kMessages[code];
    return "MPEG library error " + std::to_string(code);
}

void TMPEGPlayer::Raise(int code) const {
    // Only the low byte of the code is kept for ErrorCode().
    throw TMPEGError(ErrorMessage(code), static_cast<uint8_t>(code & 0xFF));
}

void TMPEGPlayer::CheckLibrary() const {
    if (!lib_.Loaded() || !entries_) Raise(0);
}

// Only positive codes raise; the code is kept in lastErrorCode_ either way.
void TMPEGPlayer::CheckError() {
    lastErrorCode_ = entries_->lastError();
    if (lastErrorCode_ > 0) Raise(lastErrorCode_);
}

// The library's playing thread stores to ended_ through the pointer given to play, so every access
// here goes through atomic_ref; acquire pairs with that store.
uint8_t TMPEGPlayer::Ended() const {
    return std::atomic_ref<uint8_t>(ended_).load(std::memory_order_acquire);
}

void TMPEGPlayer::SetEnded(uint8_t value) {
    std::atomic_ref<uint8_t>(ended_).store(value, std::memory_order_release);
}

std::string TMPEGPlayer::LibraryPath() const {
    std::string path = pathToDll_;
    // A path already ending in '/' or ':' gets no extra separator; an empty path leaves the bare
    // library name.
    if (!path.empty() && path.back() != '/' && path.back() != ':') path += '/';
    return path + kLibraryName;
}

void TMPEGPlayer::LoadDecoder() {
    if (lib_.Loaded()) return;  // loaded once per player; a second load would leak a mapping
    if (!lib_.Load(LibraryPath())) throw TMPEGError("Can't load MPEG library", 0);
    void* addresses[kEntryPointCount] = {};
    if (!lib_.ResolveAll(kEntryPointNames, addresses)) {
        lib_.Unload();
        Raise(0);
    }
    auto entries = std::make_unique<EntryPoints>(addresses);
    // The failure code is read while the library is still loaded, before it is released and the
    // error raised.
    if (!entries->init()) {
        lastErrorCode_ = entries->lastError();
        lib_.Release();
        Raise(lastErrorCode_);
    }
    entries_ = std::move(entries);
    timer_ = std::make_unique<QTimer>();
    // With the timer off the interval is 0, which StartTimer takes as the sign not to start it.
    timer_->setInterval(useTimer_ ? timerFreq_ : 0);
    // An exception must not unwind through Qt's event loop: a failing tick is dropped, as the
    // music drops every failure.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
        try {
            TimerTick();
        } catch (const std::exception&) {
        }
    });
    streamLength_ = 0;
}

void TMPEGPlayer::Open() {
    CheckLibrary();
    if (opened_) Close();
    opened_ = false;
    // An empty name raises with code 254, a code outside the library's table.
    if (streamName_.empty()) throw TMPEGError("Can't play non-specified stream", 254);
    // A name of 512 or more characters is refused as an input error before the library is called.
    if (streamName_.size() >= kStreamNameBuffer) Raise(3);
    {
        const std::vector<char> name = ZeroTerminated(streamName_, kStreamNameBuffer);
        entries_->open(name.data(), 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
        CheckError();
    }
    opened_ = true;
    // Set to 1 so the first Play starts the stream; each Play or Restart counts up, and above 1
    // Play restarts instead.
    playedXTimes_ = 1;
    streamLength_ = GetLength();
    if (autoPlay_) Play();
}

void TMPEGPlayer::Play() {
    CheckLibrary();
    if (paused_) {
        SetPaused(false);
        return;
    }
    if (playing_) return;
    if (!opened_) Open();
    if (playing_) return;  // AutoPlay started it
    if (playedXTimes_ > 1) {
        Restart();
        return;
    }
    entries_->setPriority(priorityValue_);
    CheckError();
    // The file name is only checked when a file device is chosen; with the default device it may
    // be any length.
    if (deviceCode_ != 0 && outFilename_.size() >= kOutFileBuffer) Raise(5);
    {
        const std::vector<char> out = ZeroTerminated(outFilename_, kOutFileBuffer);
        entries_->setOutputDevice(deviceCode_, out.data());
    }
    CheckError();
    SetEnded(0);  // an end seen (and not cleared) on an earlier stream is not this one's
    // The library keeps &ended_ while it plays, which is why the destructor stops and closes it
    // before the player goes.
    const int32_t result = entries_->play(startPos_, endPos_, &ended_);
    lastErrorCode_ = entries_->lastError();
    // A nonzero result with no positive code still raises, with code 0.
    if (lastErrorCode_ > 0 || result != 0) Raise(std::max(lastErrorCode_, 0));
    playing_ = true;
    ++playedXTimes_;
    // StartTimer ticks once at once, so OnPosUpdate hears the position without waiting a whole
    // interval.
    StartTimer();
}

void TMPEGPlayer::StartTimer() {
    if (!useTimer_ || !timer_ || timer_->interval() == 0) return;
    timer_->start();
    TimerTick();
}

void TMPEGPlayer::SetPaused(bool value) {
    CheckLibrary();
    // Pausing a stream that is not playing, or has ended, raises a mode error; asking to continue
    // such a stream only clears paused_.
    if (!playing_ || Ended()) {
        paused_ = false;
        if (value) Raise(2);
        return;
    }
    // The library takes 0 to pause and 1 to continue.
    entries_->pause(value ? 0 : 1);
    CheckError();
    paused_ = value;
}

void TMPEGPlayer::Stop() {
    // The mode check runs before the library check, so a stopped player raises code 2 even when no
    // library is loaded.
    if (!playing_ || Ended()) Raise(2);
    CheckLibrary();
    entries_->stop();
    CheckError();
    playing_ = false;
    paused_ = false;
}

void TMPEGPlayer::Restart() {
    CheckLibrary();
    if (!opened_) Raise(2);
    SetEnded(0);
    entries_->restart();
    CheckError();
    playing_ = true;
    paused_ = false;
    ++playedXTimes_;
    StartTimer();
}

void TMPEGPlayer::Close() {
    CheckLibrary();
    // The flags are cleared before the library call, so they stay cleared even when CheckError
    // throws.
    opened_ = false;
    paused_ = false;
    playing_ = false;
    playedXTimes_ = 0;
    entries_->close();
    CheckError();
}

int TMPEGPlayer::GetMode() {
    CheckLibrary();
    const int mode = entries_->getPlayerMode();
    CheckError();
    return mode;
}

int TMPEGPlayer::GetPosition() {
    CheckLibrary();
    const int pos = entries_->getCurrentPos();
    CheckError();
    return pos;
}

int TMPEGPlayer::GetLength() {
    CheckLibrary();
    const int length = entries_->getLength();
    CheckError();
    return length;
}

TPlayPriority TMPEGPlayer::PlayerPriority() const {
    // A level no priority maps to, such as 5, reads back as Normal.
    for (size_t i = 0; i < std::size(kPriorityValues); ++i)
        if (kPriorityValues[i] == priorityValue_) return static_cast<TPlayPriority>(i);
    return TPlayPriority::Normal;
}

void TMPEGPlayer::SetPlayerPriority(TPlayPriority value) {
    const auto index = static_cast<size_t>(value);
    // The level is stored even without a library; Play sends it before each start.
    priorityValue_ = index < std::size(kPriorityValues) ? kPriorityValues[index] : 0;
    if (!lib_.Loaded() || !entries_) return;
    entries_->setPriority(priorityValue_);
    CheckError();
}

void TMPEGPlayer::SetTimerFreq(int value) {
    timerFreq_ = value;
    // Zero turns the timer off; a nonzero value leaves useTimer_ as it was.
    if (value == 0) useTimer_ = false;
}

void TMPEGPlayer::SetStreamName(const std::string& value) {
    streamName_ = value;
    if (opened_) Close();
}

TOutputDevice TMPEGPlayer::OutputDevice() const {
    return deviceCode_ != 0 ? TOutputDevice::pcmfile : TOutputDevice::wavemapper;
}

void TMPEGPlayer::SetOutputDevice(TOutputDevice value) {
    // Choosing pcmfile with no file name falls back to the default device, code 0; otherwise code
    // 2, the library's PCM-file device.
    deviceCode_ = value == TOutputDevice::pcmfile && !outFilename_.empty() ? 2 : 0;
}

void TMPEGPlayer::TimerTick() {
    // Once the stream is closed or no longer playing, the timer stops itself on its next tick.
    if (!opened_ || !playing_) {
        if (timer_) timer_->stop();
        return;
    }
    int pos = GetPosition();
    // A position beyond the known length is reported as 0.
    if (pos > streamLength_) pos = 0;
    if (OnPosUpdate) OnPosUpdate(pos, streamLength_);
    if (Ended()) {
        if (timer_) timer_->stop();
        playing_ = false;
        // Only with a handler is the end flag cleared; without one it stays set, and Stop and
        // SetPaused go on treating the stream as ended.
        if (OnPlayEnd) {
            SetEnded(0);
            OnPlayEnd(this);
        }
    }
}

}  // namespace vantor
