// Thread priorities in the platform's seven levels, mapped to what Linux offers a thread: the
// idle scheduling class, nice values, and a real-time class for the top level. An unprivileged
// process may not raise its priority; such a refusal leaves the thread as it was and is not an
// error.
#pragma once

#include <cstdint>

namespace vantor {

enum class TThreadPriority : uint8_t {
    tpIdle,
    tpLowest,
    tpLower,
    tpNormal,
    tpHigher,
    tpHighest,
    tpTimeCritical
};

// Applies priority to the calling thread; returns whether the system accepted it.
bool ApplyThreadPriority(TThreadPriority priority);

// The nice value that priority maps to (tpIdle and tpTimeCritical change the scheduling class
// as well).
int NiceValueOf(TThreadPriority priority);

}  // namespace vantor
