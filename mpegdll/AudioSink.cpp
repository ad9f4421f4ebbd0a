// Choice of the sink from the device code and VANTOR_AUDIO_SINK.
#include "mpegdll/AudioSink.h"

#include "mpegdll/DeviceSink.h"
#include "mpegdll/MpegDllApi.h"
#include "mpegdll/WavSink.h"

#include <cstdlib>
#include <cstring>

namespace mpegdll {

namespace {

// Discards the sound; the playing thread keeps it to real-time pace.
class TNullSink : public TAudioSink {
  public:
    bool Write(const unsigned char*, size_t) override { return true; }
};

std::unique_ptr<TAudioSink> OpenWav(const std::string& path, long rate, int channels,
                                    std::string* error) {
    auto sink = std::make_unique<TWavSink>();
    if (!sink->Open(path, rate, channels, error)) return nullptr;
    return sink;
}

}  // namespace

std::unique_ptr<TAudioSink> OpenAudioSink(int device, const std::string& outFile, long rate,
                                          int channels, std::string* error) {
    if (device == MPEG_DEVICE_PCM_FILE) {
        if (outFile.empty()) {
            if (error) *error = "no output file";
            return nullptr;
        }
        return OpenWav(outFile, rate, channels, error);
    }
    const char* choice = std::getenv("VANTOR_AUDIO_SINK");
    if (choice && std::strcmp(choice, "null") == 0) return std::make_unique<TNullSink>();
    if (choice && std::strncmp(choice, "wav:", 4) == 0 && choice[4] != '\0')
        return OpenWav(choice + 4, rate, channels, error);
    auto sink = std::make_unique<TDeviceSink>();
    if (!sink->Open(rate, channels, error)) return nullptr;
    return sink;
}

}  // namespace mpegdll
