// Linux keeps a nice value per thread (setpriority on the thread id), so a worker's priority
// does not touch the UI thread's.
#include "platform/system/ThreadPriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vantor {

int NiceValueOf(TThreadPriority priority) {
    switch (priority) {
        case TThreadPriority::tpIdle:
            return 19;
        case TThreadPriority::tpLowest:
            return 10;
        case TThreadPriority::tpLower:
            return 5;
        case TThreadPriority::tpNormal:
            return 0;
        case TThreadPriority::tpHigher:
            return -5;
        case TThreadPriority::tpHighest:
            return -10;
        case TThreadPriority::tpTimeCritical:
            return -20;
    }
    // Reached only for a value outside the seven enumerators; such a value is treated as normal.
    return 0;
}

// Three things happen in order. tpIdle first tries the SCHED_IDLE class, and tpTimeCritical tries
// SCHED_FIFO at the lowest real-time priority, 1. When the class change is refused, as FIFO is for
// an unprivileged process, the level falls through to its nice value. For tpTimeCritical that nice
// value is -20, which may be refused as well, and then false comes back.
bool ApplyThreadPriority(TThreadPriority priority) {
    const pid_t tid = pid_t(syscall(SYS_gettid));
    if (priority == TThreadPriority::tpIdle) {
        sched_param param{};
        if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &param) == 0) return true;
    }
    if (priority == TThreadPriority::tpTimeCritical) {
        sched_param param{};
        param.sched_priority = 1;
        if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) return true;
    }
    return setpriority(PRIO_PROCESS, id_t(tid), NiceValueOf(priority)) == 0;
}

}  // namespace vantor
