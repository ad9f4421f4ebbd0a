// EGraphicError: the one exception type of the picture decoders. A load that fails for any
// reason (unsupported extension, unreadable file, corrupt data, a picture too large to hold)
// raises it with a one-line reason, so callers can keep what they had and carry on.
#pragma once

#include <stdexcept>
#include <string>

namespace vantor {

class EGraphicError : public std::runtime_error {
  public:
    explicit EGraphicError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vantor
