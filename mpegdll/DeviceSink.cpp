// libout123 output to the default driver and device. The library's own messages are silenced
// (the drivers' libraries may still print while they are probed).
#include "mpegdll/DeviceSink.h"

#include <out123.h>

#include <cstring>
#include <mutex>

namespace mpegdll {

namespace {

// The drivers tried, in this order. Left out of libout123's own list: OpenAL, which opens
// without any device and then hangs when output is dropped, and NAS, which waits seconds for
// a network sound server. "dummy" takes the sound and is paced like the null sink.
constexpr const char* kDrivers = "pulse,alsa,oss,jack,dummy";

// The driver opened by the first stream. Never freed: a playing thread may still use it while
// the process exits.
struct TDriver {
    std::mutex mutex;
    bool probed = false;
    out123_handle* ao = nullptr;
    bool dummy = false;
};

TDriver& Driver() {
    static TDriver* driver = new TDriver;
    return *driver;
}

out123_handle* OpenDriver(bool& dummy) {
    TDriver& d = Driver();
    std::lock_guard lock(d.mutex);
    if (!d.probed) {
        d.probed = true;
        d.ao = out123_new();
        if (d.ao) {
            out123_param_int(d.ao, OUT123_FLAGS, OUT123_QUIET);
            if (out123_open(d.ao, kDrivers, nullptr) != OUT123_OK) {
                out123_del(d.ao);
                d.ao = nullptr;
            } else {
                char* name = nullptr;
                out123_driver_info(d.ao, &name, nullptr);
                d.dummy = name && std::strcmp(name, "dummy") == 0;
            }
        }
    }
    dummy = d.dummy;
    return d.ao;
}

}  // namespace

TDeviceSink::~TDeviceSink() {
    if (!ao_) return;
    out123_drop(ao_);  // so that stopping does not wait for a device that may never play
    out123_stop(ao_);
}

bool TDeviceSink::Open(long rate, int channels, std::string*) {
    rate_ = rate;
    channels_ = channels;
    return true;
}

bool TDeviceSink::Start() {
    tried_ = true;
    bool dummy = false;
    out123_handle* ao = OpenDriver(dummy);
    if (!ao || dummy || out123_start(ao, rate_, channels_, MPG123_ENC_SIGNED_16) != OUT123_OK) {
        discard_ = true;
        return false;
    }
    ao_ = ao;
    return true;
}

bool TDeviceSink::Write(const unsigned char* data, size_t bytes) {
    if (!tried_) Start();
    if (discard_) return true;
    if (out123_play(ao_, const_cast<unsigned char*>(data), bytes) != bytes) {
        out123_drop(ao_);
        discard_ = true;  // the device stopped taking sound: go on silently, in time
    }
    return true;
}

void TDeviceSink::Drop() {
    if (ao_ && !discard_) out123_drop(ao_);
}

void TDeviceSink::Pause() {
    if (ao_ && !discard_) out123_pause(ao_);
}

void TDeviceSink::Continue() {
    if (ao_ && !discard_) out123_continue(ao_);
}

}  // namespace mpegdll
