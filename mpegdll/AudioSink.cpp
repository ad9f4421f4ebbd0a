// Choice of the sink from the device code and the process's sink choice.
#include "mpegdll/AudioSink.h"

#include "mpegdll/DeviceSink.h"
#include "mpegdll/MpegDllApi.h"
#include "platform/audio/AudioSinkChoice.h"
#include "platform/audio/WavRecorder.h"

namespace mpegdll {

namespace {

using vantor::TAudioSinkChoice;
using vantor::TWavRecorder;

// Discards the sound; the playing thread keeps it to real-time pace.
class TNullSink : public TAudioSink {
  public:
    // Reports every write as taken, so a discarding sink never ends a stream through an output
    // failure.
    bool Write(const unsigned char*, size_t) override { return true; }
};

// Records the sound; the playing thread keeps it to real-time pace.
class TRecorderSink : public TAudioSink {
  public:
    explicit TRecorderSink(const std::string& path) : recorder_(path) {}
    // Opens the WAV file. Write must not be reached before this succeeds, which OpenRecorder
    // ensures by destroying a sink whose Open failed.
    bool Open(std::string* error) { return recorder_.Open(error); }
    bool Write(const unsigned char* data, size_t bytes) override {
        return recorder_.Write(data, bytes);
    }

  private:
    TWavRecorder recorder_;
};

std::unique_ptr<TAudioSink> OpenRecorder(const std::string& path, std::string* error) {
    auto sink = std::make_unique<TRecorderSink>(path);
    if (!sink->Open(error)) return nullptr;
    return sink;
}

}  // namespace

bool SinkRecords(int device) {
    return device == MPEG_DEVICE_PCM_FILE || vantor::AudioSinkChoice().Records();
}

long RecordingRate() {
    return TWavRecorder::kRate;
}

int RecordingChannels() {
    return TWavRecorder::kChannels;
}

std::unique_ptr<TAudioSink> OpenAudioSink(int device, const std::string& outFile, long rate,
                                          int channels, std::string* error) {
    // The choice is read once, so the recording test below and the branches after it all see the
    // same value.
    const TAudioSinkChoice choice = vantor::AudioSinkChoice();
    const bool records = device == MPEG_DEVICE_PCM_FILE || choice.Records();
    // A stream whose rate or channel count differs from the recorder's fixed format is refused
    // before any file is created.
    if (records && (rate != RecordingRate() || channels != RecordingChannels())) {
        if (error) *error = "not the recording format";
        return nullptr;
    }
    // The PCM-file device takes precedence over the process's choice and needs a file name of its
    // own.
    if (device == MPEG_DEVICE_PCM_FILE) {
        if (outFile.empty()) {
            if (error) *error = "no output file";
            return nullptr;
        }
        return OpenRecorder(outFile, error);
    }
    // From here on the choice alone decides: discard, record to its path, or open the default
    // device at the stream's own rate and channels.
    if (choice.Kind == TAudioSinkChoice::TKind::Null) return std::make_unique<TNullSink>();
    if (choice.Records()) return OpenRecorder(choice.Path, error);
    auto sink = std::make_unique<TDeviceSink>();
    if (!sink->Open(rate, channels, error)) return nullptr;
    return sink;
}

}  // namespace mpegdll
