// The hand-over queue between workers and the UI thread. Each handed-over call lives on the
// worker's stack while the worker waits, so the queue holds plain pointers and allocates only
// the deque node.
#include "platform/ui/UiCallQueue.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace vantor {
namespace {

struct PendingCall {
    const std::function<void()>* fn = nullptr;
    bool done = false;
    std::exception_ptr error;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable uiWake;      // the UI thread waits here in WaitFor
    std::condition_variable callerWake;  // workers wait here for their call to finish
    std::deque<PendingCall*> calls;
    uint64_t wakeCount = 0;
};

Queue& TheQueue() {
    static Queue q;
    return q;
}

// Static initialisation runs on the main thread; it stands for the UI thread when no Qt
// application exists (command-line tools, tests without a window).
const std::thread::id mainThreadId = std::this_thread::get_id();

void PostWakeToEventLoop() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app, [] { TUiCallQueue::RunPending(); }, Qt::QueuedConnection);
}

}  // namespace

bool TUiCallQueue::OnUiThread() {
    if (QCoreApplication* app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return std::this_thread::get_id() == mainThreadId;
}

void TUiCallQueue::Synchronize(const std::function<void()>& call) {
    if (OnUiThread()) {
        call();
        return;
    }
    Queue& q = TheQueue();
    PendingCall pending;
    pending.fn = &call;
    {
        std::lock_guard lock(q.mutex);
        q.calls.push_back(&pending);
    }
    q.uiWake.notify_all();
    PostWakeToEventLoop();
    std::unique_lock lock(q.mutex);
    q.callerWake.wait(lock, [&] { return pending.done; });
    if (pending.error) std::rethrow_exception(pending.error);
}

bool TUiCallQueue::RunPending() {
    Queue& q = TheQueue();
    bool any = false;
    for (;;) {
        PendingCall* pending = nullptr;
        {
            std::lock_guard lock(q.mutex);
            if (q.calls.empty()) break;
            pending = q.calls.front();
            q.calls.pop_front();
        }
        any = true;
        std::exception_ptr error;
        try {
            (*pending->fn)();
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(q.mutex);
            // Handed over, not shared: the caller's thread then holds the only reference, so the
            // exception ends on the thread that caught it.
            pending->error = std::move(error);
            pending->done = true;
        }
        q.callerWake.notify_all();
    }
    return any;
}

void TUiCallQueue::WaitFor(const std::function<bool()>& done) {
    Queue& q = TheQueue();
    for (;;) {
        uint64_t seen;
        {
            std::lock_guard lock(q.mutex);
            seen = q.wakeCount;
        }
        RunPending();
        if (done()) return;
        std::unique_lock lock(q.mutex);
        // The timeout only guards against a waker that forgot to call Wake().
        q.uiWake.wait_for(lock, std::chrono::milliseconds(100),
                          [&] { return !q.calls.empty() || q.wakeCount != seen; });
    }
}

void TUiCallQueue::Wake() {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        ++q.wakeCount;
    }
    q.uiWake.notify_all();
}

void TUiCallQueue::ProcessMessages() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    RunPending();
}

uint32_t TUiCallQueue::TickCount() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace vantor
