// The shared generator's state is a plain integer: every draw happens on the UI thread.
#include "platform/system/Random.h"

#include <chrono>

namespace vantor {

namespace {
uint32_t g_state = 0;
}

void RandSeed(uint32_t seed) {
    g_state = seed;
}

uint32_t RandState() {
    return g_state;
}

void Randomize() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    g_state = static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
}

uint32_t Rand(uint32_t n) {
    g_state = g_state * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(n) * g_state) >> 32);
}

}  // namespace vantor
