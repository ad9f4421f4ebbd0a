// TUiCallQueue: how other threads get work done on the UI thread. A worker hands a call over
// and blocks until the UI thread has run it. The UI thread runs handed-over calls from its Qt
// event loop (a queued wake-up per call) and also while it waits for a worker to end (WaitFor),
// so a wait never deadlocks against a worker that is itself blocked in a hand-over.
// The queue is guarded by its own mutex, not by Qt's event machinery, so the ordering that the
// caller relies on is visible to ThreadSanitizer.
#pragma once

#include <cstdint>
#include <functional>

namespace vantor {

class TUiCallQueue {
public:
    // True on the thread that runs the Qt application (or, without one, the main thread).
    static bool OnUiThread();

    // Runs call on the UI thread and waits until it has run; on the UI thread it runs at once.
    // A failure of the call is passed back to the caller.
    static void Synchronize(const std::function<void()>& call);

    // UI thread: runs every call handed over so far. Returns whether there was any.
    static bool RunPending();

    // UI thread: runs handed-over calls until done() holds. done() is checked after every call
    // and after every Wake(); whoever makes it true must call Wake().
    static void WaitFor(const std::function<bool()>& done);

    // Any thread: makes a WaitFor re-check its condition.
    static void Wake();

    // UI thread: processes pending window-system events and handed-over calls once.
    static void ProcessMessages();

    // Milliseconds from a fixed point, wrapping at 2^32 like the platform's tick count.
    static uint32_t TickCount();
};

}  // namespace vantor
