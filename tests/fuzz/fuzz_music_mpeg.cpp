// Fuzzes the MPEG decoder road with arbitrary file contents: the player opens the file through
// mpegdll.so and plays a short stretch of it from a position the input chooses. Opening may
// fail (with a TMPEGError); what opens must play, end within a bounded time, and close again,
// without a crash or a hang. The sound is discarded (VANTOR_AUDIO_SINK=null).
#include "music/MPEGPlayer.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

using vantor::TMPEGError;
using vantor::TMPEGPlayer;

namespace {

struct TFuzzPlayer {
    TMPEGPlayer player;
    std::string file;

    TFuzzPlayer() {
        setenv("VANTOR_AUDIO_SINK", "null", 1);
        char pattern[] = "/tmp/vantor-fuzz-mpeg-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        file = pattern;
        player.SetPathToDLL(VANTOR_MPEGDLL_DIR);
        player.SetUseTimer(false);  // the end flag is polled below; no event loop here
        player.LoadDecoder();
    }
    ~TFuzzPlayer() { unlink(file.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TFuzzPlayer fuzz;
    TMPEGPlayer& p = fuzz.player;
    // The first byte picks the start, in tenths of the stream; the rest is the file.
    const int startTenth = size ? data[0] % 10 : 0;
    if (size) ++data, --size;
    if (FILE* f = std::fopen(fuzz.file.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    try {
        p.SetStreamName(fuzz.file);
        p.Open();
        const int length = p.StreamLength();
        if (length < 0) __builtin_trap();
        const int start = length / 10 * startTenth;
        p.SetStartPos(start);
        p.SetEndPos(start + 10);
        p.Play();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!p.Ended()) {
            if (std::chrono::steady_clock::now() > deadline) __builtin_trap();  // never ends
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        p.Close();
    } catch (const TMPEGError&) {
    }
    return 0;
}
