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

// A load given up because its caller asked it to stop (TDecodeOptions::Cancel): nothing is
// wrong with the picture, so nobody reports it.
class EDecodeCancelled : public EGraphicError {
  public:
    EDecodeCancelled() : EGraphicError("cancelled") {}
};

}  // namespace vantor
