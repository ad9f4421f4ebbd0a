// TAudioSink: where the decoded sound goes. The device code and the process's sink choice
// (platform/audio/AudioSinkChoice.h, the one reader of VANTOR_AUDIO_SINK) decide: the PCM-file
// device, and the choice "wav:PATH", record into a WAV file through the recorder that the media
// player uses as well, which takes only its one format (RecordingFormat); "null" discards the
// sound; otherwise it goes to the system's default audio device. Discarding and recording sinks
// take the sound at once, so the playing thread paces them itself to the speed of a real device
// (see Paced).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace mpegdll {

class TAudioSink {
  public:
    virtual ~TAudioSink() = default;

    // Takes interleaved signed 16-bit samples; false when the output failed.
    virtual bool Write(const unsigned char* data, size_t bytes) = 0;
    // Throws away what was written but not yet heard (a stop, or the end of a stream once its
    // sound has had time to be heard: no sink is asked to drain, as a device that never plays
    // would never drain).
    virtual void Drop() {}
    virtual void Pause() {}
    virtual void Continue() {}
    // True when Write returns at once, so the caller must keep real-time pace itself.
    virtual bool Paced() const { return true; }
};

// True when the sink for `device` records, and so takes only the recording format.
bool SinkRecords(int device);
// The recording format: frames per second and channels.
long RecordingRate();
int RecordingChannels();

// Opens the sink for a stream of `rate` frames per second and `channels` channels (for a
// recording sink, the recording format). device is MPEG_DEVICE_DEFAULT or MPEG_DEVICE_PCM_FILE
// (then outFile names the file). Null, with `error` set, when the output cannot be opened.
std::unique_ptr<TAudioSink> OpenAudioSink(int device, const std::string& outFile, long rate,
                                          int channels, std::string* error);

}  // namespace mpegdll
