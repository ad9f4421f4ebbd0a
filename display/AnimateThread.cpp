// The worker's body. Failures of one pass (a step that raised on the UI thread comes back here
// through the hand-over) are dropped and the loop goes on: Progress was stored before the
// composition, so the transition still reaches its end.
#include "display/AnimateThread.h"

#include "display/Vantorscreen.h"
#include "platform/system/Log.h"
#include "platform/ui/UiCallQueue.h"

#include <chrono>

namespace vantor {

TAnimateThread::TAnimateThread(TCustomVantorscreen& owner, TThreadPriority priority)
    : owner_(owner), thread_([this, priority] { Execute(priority); }) {}

TAnimateThread::~TAnimateThread() {
    WaitFor();
}

void TAnimateThread::Terminate() {
    {
        std::lock_guard lock(sleepMutex_);
        terminated_ = true;
    }
    sleepWake_.notify_all();
}

void TAnimateThread::WaitFor() {
    if (!thread_.joinable()) return;
    TUiCallQueue::WaitFor([this] { return ended_.load(); });
    thread_.join();
}

void TAnimateThread::Execute(TThreadPriority priority) {
    ApplyThreadPriority(priority);
    while (!terminated_ && !owner_.Manual() && !owner_.Stopping()) {
        try {
            const uint32_t t0 = TUiCallQueue::TickCount();
            TUiCallQueue::Synchronize([this] { owner_.StepFrame(); });
            const uint32_t elapsed = TUiCallQueue::TickCount() - t0;  // wraps safely
            const uint32_t delay = owner_.Delay();
            if (owner_.EndReached()) {
                Terminate();
            } else if (elapsed < delay) {
                std::unique_lock lock(sleepMutex_);
                sleepWake_.wait_for(lock, std::chrono::milliseconds(delay - elapsed),
                                    [this] { return terminated_.load(); });
            }
        } catch (const std::exception& e) {
            TLog::Write(std::string("transition step failed: ") + e.what());
        }
    }
    paused_ = !terminated_ && owner_.Manual() && !owner_.Stopping();
    try {
        TUiCallQueue::Synchronize([this] { owner_.DoComplete(this); });
    } catch (const std::exception& e) {
        TLog::Write(std::string("transition end failed: ") + e.what());
    }
    ended_ = true;
    TUiCallQueue::Wake();
}

}  // namespace vantor
