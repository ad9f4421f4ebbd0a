// TDeviceSink: the system's default audio device through libout123. out123_play blocks while
// the device's buffer is full, so this sink paces itself.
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
    void Drain() override;
    void Drop() override;
    void Pause() override;
    void Continue() override;
    bool Paced() const override { return false; }

private:
    out123_struct* ao_ = nullptr;
};

}  // namespace mpegdll
