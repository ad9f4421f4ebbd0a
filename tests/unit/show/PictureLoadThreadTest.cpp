// The picture load thread: the UI thread keeps running its events while a load is under way,
// the picture (or the failure) comes back on the UI thread through its event loop, and a load
// whose owner goes away is waited for and its result dropped.
#include "show/PictureLoadThread.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace vantor;

namespace {

TPicture Picture(int w, int h) {
    TPicture p;
    p.SetBitmap(TBitmap(w, h));
    return p;
}

// Runs the event loop until pred holds (or a generous limit passes).
bool Spin(const std::function<bool()>& pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace

TEST(PictureLoadThread, TheUiThreadRunsItsEventsWhileTheJobWorks) {
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    const std::thread::id ui = std::this_thread::get_id();
    bool delivered = false, onUiThread = false;
    int width = 0, ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(1);
    TPictureLoadThread load(
        [gate](const std::atomic<bool>&) {
            gate.wait();
            return Picture(7, 5);
        },
        [&](std::optional<TPicture> picture) {
            delivered = true;
            onUiThread = std::this_thread::get_id() == ui;
            width = picture ? picture->Width() : -1;
        });
    // The job is held back: timers still fire and nothing is delivered yet.
    ASSERT_TRUE(Spin([&] { return ticks >= 3; }));
    EXPECT_FALSE(delivered);
    release.set_value();
    ASSERT_TRUE(Spin([&] { return delivered; }));
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(width, 7);
}

TEST(PictureLoadThread, AFailedJobDeliversNothingAndADroppedLoadNeverDelivers) {
    bool failed = false;
    {
        TPictureLoadThread load([](const std::atomic<bool>&) -> TPicture { throw std::runtime_error("broken file"); },
                                [&](std::optional<TPicture> picture) { failed = !picture; });
        ASSERT_TRUE(Spin([&] { return failed; }));
    }
    bool delivered = false;
    {
        TPictureLoadThread load([](const std::atomic<bool>&) { return Picture(3, 3); },
                                [&](std::optional<TPicture>) { delivered = true; });
    }  // waits for the job; the queued result dies with the object
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// Destroying a load that is still working tells the job to stop: the destructor returns as soon
// as the job sees the flag, not when the job would have ended by itself.
TEST(PictureLoadThread, DestroyingALoadCancelsTheJob) {
    std::atomic<bool> started{false}, sawCancel{false};
    {
        TPictureLoadThread load(
            [&](const std::atomic<bool>& cancelled) -> TPicture {
                started = true;
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!cancelled && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                sawCancel = cancelled.load();
                throw std::runtime_error("given up");
            },
            [](std::optional<TPicture>) {});
        ASSERT_TRUE(Spin([&] { return started.load(); }));
    }
    EXPECT_TRUE(sawCancel);
}
