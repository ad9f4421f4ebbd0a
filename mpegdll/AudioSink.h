// TAudioSink: where the decoded sound goes. The environment variable VANTOR_AUDIO_SINK chooses
// for the default device: "null" discards the sound, "wav:PATH" writes it to a WAV file;
// unset (or anything else) means the system's default audio device. The PCM-file device writes
// a WAV file at the name the caller gave. Discarding and file sinks take the sound at once, so
// the playing thread paces them itself to the speed of a real device (see Paced).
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

// Opens the sink for a stream of `rate` frames per second and `channels` channels.
// device is MPEG_DEVICE_DEFAULT or MPEG_DEVICE_PCM_FILE (then outFile names the file).
// Null, with `error` set, when the output cannot be opened.
std::unique_ptr<TAudioSink> OpenAudioSink(int device, const std::string& outFile, long rate,
                                          int channels, std::string* error);

}  // namespace mpegdll
