// TAnimateThread: the clock of one threaded transition. It only keeps time: each step is handed
// to the UI thread (StepFrame) and the worker waits for it, so all drawing stays on the UI
// thread. When its loop ends it hands over the owner's DoComplete the same way and then ends.
// The owner keeps the object until it has joined the thread (Stop, the next transition, or the
// owner's destruction); joining waits through TUiCallQueue so the UI thread keeps running the
// worker's hand-overs meanwhile. The sleep between steps wakes early on Terminate, so Stop
// never waits out a long Delay.
#pragma once

#include "platform/system/ThreadPriority.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vantor {

class TCustomVantorscreen;

class TAnimateThread {
public:
    // Starts at once, at the given priority (a refused priority leaves the thread as it is).
    TAnimateThread(TCustomVantorscreen& owner, TThreadPriority priority);
    ~TAnimateThread();  // WaitFor
    TAnimateThread(const TAnimateThread&) = delete;
    TAnimateThread& operator=(const TAnimateThread&) = delete;

    // Asks the loop to end at its next check.
    void Terminate();
    bool Terminated() const { return terminated_; }
    // The body has ended (its DoComplete hand-over has run).
    bool Ended() const { return ended_; }
    // The loop ended because the owner switched to Manual (a pause), not by termination.
    bool Paused() const { return paused_; }
    // UI thread: runs handed-over calls until the body has ended, then joins the thread.
    void WaitFor();

private:
    void Execute(TThreadPriority priority);

    TCustomVantorscreen& owner_;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> ended_{false};
    std::atomic<bool> paused_{false};
    std::mutex sleepMutex_;
    std::condition_variable sleepWake_;
    std::thread thread_;
};

}  // namespace vantor
