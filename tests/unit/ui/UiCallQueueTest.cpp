// The hand-over queue: calls from a worker run on the UI thread, failures travel back, the Qt
// event loop serves hand-overs, and a UI thread waiting for a worker keeps serving them.
#include "platform/system/ThreadPriority.h"
#include "platform/ui/UiCallQueue.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace vantor {
namespace {

TEST(UiCallQueue, CallsFromAWorkerRunOnTheUiThreadWhileItWaits) {
    ASSERT_TRUE(TUiCallQueue::OnUiThread());
    std::atomic<bool> finished{false};
    int ranOnUi = 0;
    std::thread worker([&] {
        EXPECT_FALSE(TUiCallQueue::OnUiThread());
        for (int i = 0; i < 20; ++i)
            TUiCallQueue::Synchronize([&] { ranOnUi += TUiCallQueue::OnUiThread() ? 1 : 0; });
        finished = true;
        // Wake follows the store to finished so that the waiting UI thread checks the predicate
        // again.
        TUiCallQueue::Wake();
    });
    // Serves handed-over calls on the UI thread until the predicate holds, which lets each of the
    // worker's Synchronize calls return.
    TUiCallQueue::WaitFor([&] { return finished.load(); });
    worker.join();
    EXPECT_EQ(ranOnUi, 20);
}

TEST(UiCallQueue, AFailureTravelsBackToTheWorker) {
    std::atomic<bool> finished{false}, caught{false};
    std::thread worker([&] {
        try {
            // The exception thrown on the UI thread comes out of Synchronize in the worker.
            TUiCallQueue::Synchronize([] { throw std::runtime_error("step failed"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
        finished = true;
        TUiCallQueue::Wake();
    });
    TUiCallQueue::WaitFor([&] { return finished.load(); });
    worker.join();
    EXPECT_TRUE(caught);
}

TEST(UiCallQueue, TheEventLoopServesHandOvers) {
    int value = 0;
    std::thread worker([&] {
        TUiCallQueue::Synchronize([&] { value = 42; });
        // Ends exec with code 0 from the UI thread, so a return of 0 shows that the event loop
        // served both calls.
        TUiCallQueue::Synchronize([] { QCoreApplication::exit(0); });
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // After 10 seconds the guard ends the loop with 1, so a hang fails the test instead of
    // blocking it.
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    worker.join();
    EXPECT_EQ(value, 42);
}

TEST(UiCallQueue, OnTheUiThreadACallRunsAtOnce) {
    int value = 0;
    // On the UI thread nothing is queued: value is already set when Synchronize returns.
    TUiCallQueue::Synchronize([&] { value = 7; });
    EXPECT_EQ(value, 7);
}

TEST(ThreadPriority, NormalIsAcceptedAndARefusalIsNoFailure) {
    // Priorities change on a throwaway thread, so the test thread keeps its own.
    std::thread t([] {
        EXPECT_TRUE(ApplyThreadPriority(TThreadPriority::tpLower));
        ApplyThreadPriority(TThreadPriority::tpTimeCritical);  // may be refused
        ApplyThreadPriority(TThreadPriority::tpIdle);
    });
    t.join();
    EXPECT_EQ(NiceValueOf(TThreadPriority::tpNormal), 0);
    // A higher nice value means a lower priority, so tpLowest must map above tpLower.
    EXPECT_GT(NiceValueOf(TThreadPriority::tpLowest), NiceValueOf(TThreadPriority::tpLower));
}

}  // namespace
}  // namespace vantor
