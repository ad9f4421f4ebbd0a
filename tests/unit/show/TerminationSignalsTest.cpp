// SIGTERM and SIGINT end a run mode from the event loop; with a hard deadline they end the
// process (exit code 0) even while the UI thread never gets back to the event loop. Each case
// runs in a child process of its own: the signals are process-wide.
#include "show/TerminationSignals.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

using namespace vantor;
using namespace std::chrono_literals;

namespace {

// Runs the event loop until done, for at most a generous while.
bool ProcessEventsUntil(const bool& done) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!done && std::chrono::steady_clock::now() < end) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(1ms);
    }
    return done;
}

}  // namespace

TEST(TerminationSignals, EachSignalRunsTheActionFromTheEventLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGINT}) {
        EXPECT_EXIT(
            {
                bool ran = false;
                TTerminationSignals termination([&ran] { ran = true; });
                ::raise(signal);
                ::_exit(ProcessEventsUntil(ran) ? 3 : 4);
            },
            ::testing::ExitedWithCode(3), "")
            << signal;
    }
}

TEST(TerminationSignals, ABusyUiThreadStillEndsWithExitCodeZeroAtTheDeadline) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TTerminationSignals termination([] { ::_exit(5); }, 100ms);
            ::raise(SIGTERM);
            for (;;) std::this_thread::sleep_for(1s);  // never back in the event loop
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TerminationSignals, ARunModeThatEndsInTimeStopsTheWatchdog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool ran = false;
            {
                TTerminationSignals termination([&ran] { ran = true; }, 300ms);
                ::raise(SIGTERM);
                if (!ProcessEventsUntil(ran)) ::_exit(4);
            }
            // A watchdog still counting would end the process with 0 meanwhile.
            std::this_thread::sleep_for(1s);
            ::_exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}
