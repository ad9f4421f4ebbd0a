// TWavSink: writes 16-bit PCM into a WAV file. The header's sizes are brought up to date after
// every write, so the file is complete even when the process is killed mid-play. Within one
// process, further streams of the same format are appended to the file that this process began,
// so a test hears a whole playlist; a new format, or the first stream, starts the file afresh.
#pragma once

#include "mpegdll/AudioSink.h"

#include <cstdint>
#include <string>

namespace mpegdll {

class TWavSink : public TAudioSink {
  public:
    ~TWavSink() override;

    // Opens (or continues) the file; false with `error` set when it cannot be written.
    bool Open(const std::string& path, long rate, int channels, std::string* error);
    bool Write(const unsigned char* data, size_t bytes) override;

  private:
    bool WriteHeader();

    int fd_ = -1;
    long rate_ = 0;
    int channels_ = 0;
    uint64_t dataBytes_ = 0;
};

}  // namespace mpegdll
