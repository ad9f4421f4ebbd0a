// libout123 output to the default driver and device. Messages of the library are silenced:
// failures come back through the result and reach the player as an output-device error.
#include "mpegdll/DeviceSink.h"

#include <out123.h>

namespace mpegdll {

TDeviceSink::~TDeviceSink() {
    if (ao_) out123_del(ao_);  // closes the device; what is still buffered is dropped
}

bool TDeviceSink::Open(long rate, int channels, std::string* error) {
    ao_ = out123_new();
    if (!ao_) {
        if (error) *error = "out of memory";
        return false;
    }
    out123_param_int(ao_, OUT123_FLAGS, OUT123_QUIET);
    if (out123_open(ao_, nullptr, nullptr) != OUT123_OK ||
        out123_start(ao_, rate, channels, MPG123_ENC_SIGNED_16) != OUT123_OK) {
        if (error) *error = out123_strerror(ao_);
        out123_del(ao_);
        ao_ = nullptr;
        return false;
    }
    return true;
}

bool TDeviceSink::Write(const unsigned char* data, size_t bytes) {
    if (!ao_) return false;
    return out123_play(ao_, const_cast<unsigned char*>(data), bytes) == bytes;
}

void TDeviceSink::Drain() {
    if (ao_) out123_drain(ao_);
}

void TDeviceSink::Drop() {
    if (ao_) out123_drop(ao_);
}

void TDeviceSink::Pause() {
    if (ao_) out123_pause(ao_);
}

void TDeviceSink::Continue() {
    if (ao_) out123_continue(ao_);
}

}  // namespace mpegdll
