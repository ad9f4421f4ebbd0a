// The entry points of mpegdll.so, with C linkage, under the names the MPEG player looks up.
// Each forwards to the one TDecoderPlayer of the process and records its failure code for
// LastError. Only these names are exported (the rest of the library is hidden and bound to
// itself), so a program that defines an "Open" or "init" of its own cannot capture our calls.
#include "mpegdll/DecoderPlayer.h"
#include "mpegdll/MpegDllApi.h"

#include <type_traits>

#define MPEGDLL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

int lastError = MPEG_ERR_NONE;

mpegdll::TDecoderPlayer& Player() {
    static mpegdll::TDecoderPlayer player;  // destroyed at exit: stops a stream still playing
    return player;
}

int32_t Report(int code) {
    lastError = code;
    return code;
}

}  // namespace

MPEGDLL_EXPORT uint8_t init(void) {
    lastError = MPEG_ERR_NONE;
    Player();
    return 1;
}

MPEGDLL_EXPORT void deinit(void) {
    Report(Player().Close());
}

MPEGDLL_EXPORT void Open(const char* name, int32_t fromStream, MpegStreamCallback,
                         MpegStreamCallback, MpegStreamCallback, MpegStreamCallback,
                         MpegStreamCallback, MpegStreamCallback, void*) {
    // Stream mode (callbacks instead of a file) is not offered.
    if (fromStream != 0) {
        Player().Close();
        Report(MPEG_ERR_INPUT);
        return;
    }
    Report(Player().Open(name));
}

MPEGDLL_EXPORT void Pause(int32_t resume) {
    Report(Player().Pause((resume & 0xFF) != 0));
}
MPEGDLL_EXPORT void Restart(void) {
    Report(Player().Restart());
}
MPEGDLL_EXPORT void Stop(void) {
    Report(Player().Stop());
}
MPEGDLL_EXPORT void Close(void) {
    Report(Player().Close());
}

MPEGDLL_EXPORT void SetPriority(int32_t level) {
    Player().SetPriority(level);
    Report(MPEG_ERR_NONE);
}

MPEGDLL_EXPORT void SetOutputDevice(int32_t device, const char* fileName) {
    Player().SetOutputDevice(device, fileName);
    Report(MPEG_ERR_NONE);
}

MPEGDLL_EXPORT int32_t Play(int32_t startPos, int32_t endPos, uint8_t* endFlag) {
    return Report(Player().Play(startPos, endPos, endFlag));
}

MPEGDLL_EXPORT int32_t GetFrequency(void) {
    Report(MPEG_ERR_NONE);
    return Player().Frequency();
}

MPEGDLL_EXPORT int32_t GetBitrate(void) {
    Report(MPEG_ERR_NONE);
    return Player().Bitrate();
}

MPEGDLL_EXPORT int32_t GetLayer(void) {
    Report(MPEG_ERR_NONE);
    return Player().Layer();
}

MPEGDLL_EXPORT int32_t GetPlayerMode(void) {
    Report(MPEG_ERR_NONE);
    return Player().Mode();
}

MPEGDLL_EXPORT int32_t GetCurrentPos(void) {
    Report(MPEG_ERR_NONE);
    return Player().PositionMs();
}

MPEGDLL_EXPORT int32_t GetLength(void) {
    Report(MPEG_ERR_NONE);
    return Player().LengthMs();
}

MPEGDLL_EXPORT void ResetPlayerMode(void) {
    Player().ResetMode();
    Report(MPEG_ERR_NONE);
}

MPEGDLL_EXPORT void Seek(int32_t pos) {
    Report(Player().Seek(pos));
}

MPEGDLL_EXPORT int32_t LastError(void) {
    return lastError;
}

// Each definition has the type the player resolves it to.
static_assert(std::is_same_v<decltype(&init), MpegInitProc>);
static_assert(std::is_same_v<decltype(&Open), MpegOpenProc>);
static_assert(std::is_same_v<decltype(&Play), MpegPlayProc>);
static_assert(std::is_same_v<decltype(&Pause), MpegPauseProc>);
static_assert(std::is_same_v<decltype(&SetOutputDevice), MpegSetOutputDeviceProc>);
static_assert(std::is_same_v<decltype(&LastError), MpegIntProc>);
