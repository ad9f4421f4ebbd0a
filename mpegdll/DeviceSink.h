// TDeviceSink: the system's default audio device through libout123. Finding the default
// device means trying driver after driver, so the driver is opened once per process, on the
// playing thread at the stream's first sound (never on the caller's thread), and kept; each
// stream only starts and stops it. out123_play blocks while the device's buffer is full, so a
// real device paces the stream itself. Where no device takes the sound (no driver opens, the
// fallback "dummy" driver, or a device that stops taking data) the sound is discarded and
// paced like the null sink: the music goes on silently and each track lasts as it would sound.
#pragma once

#include "mpegdll/AudioSink.h"

#include <string>

struct out123_struct;

namespace mpegdll {

class TDeviceSink : public TAudioSink {
  public:
    ~TDeviceSink() override;

    bool Open(long rate, int channels, std::string* error);
    bool Write(const unsigned char* data, size_t bytes) override;
    void Drop() override;
    void Pause() override;
    void Continue() override;
    bool Paced() const override { return discard_; }

  private:
    bool Start();

    long rate_ = 0;
    int channels_ = 0;
    bool tried_ = false;
    bool discard_ = false;
    out123_struct* ao_ = nullptr;  // the process's driver, once started for this stream
};

}  // namespace mpegdll
