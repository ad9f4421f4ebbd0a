// TMPEGError: the one exception type of the MPEG player. Every failure that the decoder library
// reports, and every call made in the wrong state, becomes one of these with a one-byte code, so
// the playlist can catch a single type and carry on in silence.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vantor {

class TMPEGError : public std::runtime_error {
  public:
    TMPEGError(const std::string& message, uint8_t errorCode)
        : std::runtime_error(message), errorCode_(errorCode) {}

    uint8_t ErrorCode() const { return errorCode_; }

  private:
    uint8_t errorCode_;
};

}  // namespace vantor
