// The transition driver: step counts and the order of events on both engines, Stop, pause and
// resume through Manual, Reverse, destruction during a run, and failures inside a step. Suite
// names carry "Driver" so the ThreadSanitizer run picks them up.
#include "DisplayTestSupport.h"
#include "display/AnimateThread.h"
#include "display/Vantorscreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace vantor {
namespace {

using test::Solid;
using test::SolidPicture;
using test::WaitUntil;

// The control's background and the picture differ at every pixel, so reading one pixel tells
// whether the old screen or the new picture is showing there.
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;

// Logs each handler call as a short tag in firing order: B before a frame, A after it, P with the
// progress value, and C on completion. The progress values and the number of completions are also
// kept on their own for direct checks.
struct Recorder {
    std::vector<std::string> events;
    std::vector<int> progress;
    int completes = 0;

    // Overwrites all four handlers of the control. A test that later assigns its own OnProgress
    // loses the P tags and must record progress itself.
    void Attach(TVantorscreen& c) {
        c.OnBeforeNewFrame = [this](TCustomVantorscreen*, TBitmap&, TBitmap&) {
            events.push_back("B");
        };
        c.OnAfterNewFrame = [this](TCustomVantorscreen*, TBitmap&, TBitmap&) {
            events.push_back("A");
        };
        c.OnProgress = [this, &c](TGraphicControl*) {
            events.push_back("P" + std::to_string(c.Progress()));
            progress.push_back(c.Progress());
        };
        c.OnComplete = [this](TGraphicControl*) {
            events.push_back("C");
            ++completes;
        };
    }
};

class DriverTest : public ::testing::Test {
protected:
    // Zero delay keeps the default runs as short as their step count allows. Tests that need time
    // to act during a run raise the delay again.
    void SetUp() override {
        control = std::make_unique<TVantorscreen>();
        control->SetColor(Red);
        control->SetDelay(0);
        control->SetStyle(3);
        TPicture pic = SolidPicture(40, 20, Blue);
        control->SetPicture(&pic);
        rec.Attach(*control);
    }
    // Returns false if the run has not ended within WaitUntil's ten seconds. The waiting loop also
    // serves the calls the worker hands over to the UI thread.
    bool RunToEnd() {
        control->Execute();
        return WaitUntil([&] { return !control->Busy(); });
    }

    std::unique_ptr<TVantorscreen> control;
    Recorder rec;
};

// One engine and step size, with the expected number of OnProgress calls and the value that comes
// just before the final 100.
struct StepCase {
    bool threaded;
    int step;
    size_t steps;
    int secondLast;
};

class DriverStepTest : public DriverTest, public ::testing::WithParamInterface<StepCase> {};

// With step 6 the values run 6, 12, … 96 and then stop at 100 rather than 102, giving 16 + 1 = 17
// calls. Step 4 gives 4 … 100 in 25 calls. Step 100 gives a single call, so no second-to-last
// value is checked.
TEST_P(DriverStepTest, StepsUpToExactlyHundredThenCompletes) {
    const StepCase& c = GetParam();
    control->SetThreaded(c.threaded);
    control->SetStep(uint16_t(c.step));
    ASSERT_TRUE(RunToEnd());
    ASSERT_EQ(rec.progress.size(), c.steps);
    EXPECT_EQ(rec.progress.back(), 100);
    if (c.steps > 1) {
        EXPECT_EQ(rec.progress[c.steps - 2], c.secondLast);
    }
    EXPECT_EQ(rec.completes, 1);
    // After completion the working images and the worker are released, and the screen holds the
    // new picture.
    EXPECT_EQ(control->OldBitmap(), nullptr);
    EXPECT_EQ(control->NewBitmap(), nullptr);
    EXPECT_EQ(control->Worker(), nullptr);
    EXPECT_EQ(control->ScreenBitmap().Pixel(0, 0), Blue);
}

INSTANTIATE_TEST_SUITE_P(Engines, DriverStepTest,
                         ::testing::Values(StepCase{true, 4, 25, 96}, StepCase{true, 6, 17, 96},
                                           StepCase{true, 100, 1, 0}, StepCase{false, 4, 25, 96},
                                           StepCase{false, 6, 17, 96}, StepCase{false, 100, 1, 0}));

// Each frame fires B, then A, then P, with C after the last P. A fresh control starts at progress
// 0 and moves straight to 50 without a start frame.
TEST_F(DriverTest, EventOrderOfFirstAndFollowingTransition) {
    control->SetStep(50);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"B", "A", "P50", "B", "A", "P100", "C"}));
    rec.events.clear();
    ASSERT_TRUE(RunToEnd());  // Progress stood at 100: the start frame is composed first
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"B", "A", "P0", "B", "A", "P50", "B", "A", "P100", "C"}));
}

// Style 0 jumps straight to 100 even with the default step of 4.
TEST_F(DriverTest, StyleZeroShowsThePictureInOneStep) {
    control->SetStyle(0);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rec.progress, std::vector<int>{100});
    EXPECT_EQ(rec.completes, 1);

    // The second run starts from the 100 left by the first run, which is why it also draws a start
    // frame.
    int drawn = 0;
    control->OnCustomDraw = [&](TCustomVantorscreen*, TBitmap&, TBitmap&) { ++drawn; };
    control->SetStep(50);
    rec.events.clear();
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(drawn, 3);  // start frame 0, then 50 and 100
}

// A 5 ms delay keeps the first run going while the second Execute is made. The 25 progress calls
// afterwards show the run was neither restarted nor doubled.
TEST_F(DriverTest, ExecuteWhileBusyDoesNothing) {
    control->SetDelay(5);
    control->Execute();
    TAnimateThread* first = control->Worker();
    control->Execute();
    EXPECT_EQ(control->Worker(), first);
    ASSERT_TRUE(WaitUntil([&] { return !control->Busy(); }));
    EXPECT_EQ(rec.progress.size(), 25u);
    EXPECT_EQ(rec.completes, 1);
}

TEST_F(DriverTest, ExecuteWithoutPictureDoesNothing) {
    control->SetPicture(nullptr);
    control->Execute();
    EXPECT_FALSE(control->Busy());
    EXPECT_TRUE(rec.events.empty());
}

// Step 1 with a 2 ms delay makes a run of 100 steps, long enough to stop part-way at 30 or more.
// Stop returns only once the run is torn down: idle, with no worker, no old image and no
// OnComplete.
TEST_F(DriverTest, StopInTheMiddleKeepsTheFrameAndFiresNothing) {
    control->SetStep(1);
    control->SetDelay(2);
    control->Execute();
    ASSERT_TRUE(WaitUntil([&] { return control->Progress() >= 30; }));
    control->Stop();
    EXPECT_FALSE(control->Busy());
    EXPECT_EQ(rec.completes, 0);
    EXPECT_EQ(control->Worker(), nullptr);
    EXPECT_EQ(control->OldBitmap(), nullptr);
    const TBitmap stopped = control->ScreenBitmap();
    EXPECT_EQ(stopped.Pixel(0, 0), Red);  // style 3 slides in from the right
    EXPECT_EQ(stopped.Pixel(39, 0), Blue);

    // The next transition starts from the frame on screen.
    control->Refresh();
    // In manual mode Execute prepares the transition without stepping, which exposes the old image
    // it took from the screen.
    control->SetManual(true);
    control->Execute();
    ASSERT_NE(control->OldBitmap(), nullptr);
    EXPECT_TRUE(test::SameBitmap(*control->OldBitmap(), stopped));
    control->Stop();
    control->Stop();  // idle: nothing
    EXPECT_FALSE(control->Busy());
}

TEST_F(DriverTest, ManualBeforeExecuteThenSetProgressThenResume) {
    control->SetManual(true);
    control->Execute();
    EXPECT_TRUE(control->Busy());
    EXPECT_TRUE(rec.events.empty());
    // A repeated value fires OnProgress only once.
    control->SetProgress(50);
    control->SetProgress(50);
    EXPECT_EQ(rec.progress, std::vector<int>{50});
    // Leaving manual mode resumes stepping from 50 with the default step of 4.
    control->SetManual(false);
    ASSERT_TRUE(WaitUntil([&] { return !control->Busy(); }));
    EXPECT_EQ(rec.progress.size(), 1u + 13u);  // 54, 58, ... 98, 100
    EXPECT_EQ(rec.completes, 1);
}

// While the control is idle, SetProgress leaves progress at 0. During a manual run, values above
// 100 are clamped.
TEST_F(DriverTest, SetProgressClampsAndIsIgnoredWhenIdle) {
    control->SetProgress(50);
    EXPECT_EQ(control->Progress(), 0);
    control->SetManual(true);
    control->Execute();
    control->SetProgress(250);
    EXPECT_EQ(control->Progress(), 100);
    EXPECT_TRUE(control->Busy());  // reaching 100 by hand does not complete
    control->Stop();
    EXPECT_EQ(rec.completes, 0);
}

// Switching to manual from OnProgress at 40 lets the worker end and go away while the transition
// stays busy with its old image. Resuming steps on from 40: 10 calls up to 40 and 15 from 44 to
// 100 make 25.
TEST_F(DriverTest, PauseFromAStepAndResumeAfterThePauseCompleted) {
    control->SetDelay(1);
    control->OnProgress = [&](TGraphicControl*) {
        rec.progress.push_back(control->Progress());
        if (control->Progress() == 40) control->SetManual(true);
    };
    control->Execute();
    ASSERT_TRUE(WaitUntil([&] { return control->Worker() == nullptr; }));
    EXPECT_TRUE(control->Busy());
    EXPECT_NE(control->OldBitmap(), nullptr);
    EXPECT_EQ(control->Progress(), 40);
    EXPECT_EQ(rec.completes, 0);
    control->SetManual(false);
    ASSERT_TRUE(WaitUntil([&] { return !control->Busy(); }));
    EXPECT_EQ(rec.completes, 1);
    EXPECT_EQ(rec.progress.size(), 25u);
}

// The worker is still inside this step when the pause is lifted, so the run must carry on with the
// one worker it already has.
TEST_F(DriverTest, ResumeBeforeThePauseCompletedKeepsOneWorker) {
    control->SetDelay(1);
    control->OnProgress = [&](TGraphicControl*) {
        rec.progress.push_back(control->Progress());
        if (control->Progress() == 40) {
            control->SetManual(true);
            control->SetManual(false);
        }
    };
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rec.completes, 1);
    EXPECT_EQ(rec.progress.size(), 25u);  // no step twice
}

// Reverse runs progress down from 100 in steps of 25. The first frame shows the new blue picture,
// and the last one shows the red screen that was there before.
TEST_F(DriverTest, ReverseStartsWithTheNewPictureAndEndsWithTheOld) {
    control->SetReverse(true);
    control->SetStep(25);
    std::vector<TColor> corner;
    control->OnProgress = [&](TGraphicControl*) {
        rec.progress.push_back(control->Progress());
        corner.push_back(control->ScreenBitmap().Pixel(0, 0));
    };
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rec.progress, (std::vector<int>{100, 75, 50, 25, 0}));
    EXPECT_EQ(corner.front(), Blue);
    EXPECT_TRUE(test::SameBitmap(control->ScreenBitmap(), Solid(40, 20, Red)));
}

// Without SetThreaded(false) the steps come from the worker. The throw at 48 happens after the
// value is recorded, yet all 25 calls and the completion still arrive.
TEST_F(DriverTest, FailingStepOnTheWorkerIsDroppedAndTheRunCompletes) {
    control->OnProgress = [&](TGraphicControl*) {
        rec.progress.push_back(control->Progress());
        if (control->Progress() == 48) throw std::runtime_error("handler failed");
    };
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(rec.progress.size(), 25u);
    EXPECT_EQ(rec.completes, 1);
}

// With the threaded engine off, Execute runs the steps in its own loop. The exception therefore
// leaves Execute, and the control is left idle with its images released and no completion.
TEST_F(DriverTest, FailingStepInThePumpingLoopLeavesExecute) {
    control->SetThreaded(false);
    control->OnProgress = [&](TGraphicControl*) {
        if (control->Progress() == 48) throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(control->Execute(), std::runtime_error);
    EXPECT_FALSE(control->Busy());
    EXPECT_EQ(control->OldBitmap(), nullptr);
    EXPECT_EQ(rec.completes, 0);
}

// A handler that stops the transition from inside a step: the worker is waiting for that very
// step, and the composition still uses the working images after the handler returns.
class DriverStopInStepTest : public DriverTest,
                             public ::testing::WithParamInterface<std::tuple<bool, int, int>> {};

// Whichever handler is hooked stops the run at 40, so progress stays there. The run ends idle,
// with its images and worker released and no completion.
TEST_P(DriverStopInStepTest, StopFromAFrameHandlerEndsQuietlyAfterTheFrame) {
    const auto [threaded, style, which] = GetParam();
    control->SetThreaded(threaded);
    control->SetStyle(uint8_t(style));
    auto stopAt40 = [&](TCustomVantorscreen*, TBitmap&, TBitmap&) {
        if (control->Progress() == 40) control->Stop();
    };
    if (which == 0) control->OnBeforeNewFrame = stopAt40;
    if (which == 1) control->OnAfterNewFrame = stopAt40;
    if (which == 2)
        control->OnProgress = [&](TGraphicControl*) {
            if (control->Progress() == 40) control->Stop();
        };
    control->Execute();
    ASSERT_TRUE(WaitUntil([&] { return !control->Busy(); }));
    EXPECT_EQ(control->Progress(), 40);
    EXPECT_EQ(control->OldBitmap(), nullptr);
    EXPECT_EQ(control->Worker(), nullptr);
    EXPECT_EQ(rec.completes, 0);
}

// Two engines, two styles and three handlers make twelve cases.
INSTANTIATE_TEST_SUITE_P(Handlers, DriverStopInStepTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(3, 136),
                                            ::testing::Values(0, 1, 2)));

// Step 1 with a 3 ms delay leaves most of the run still to go when the control is destroyed. The
// destructor runs while the worker is mid-run, and no OnComplete may reach the recorder.
TEST_F(DriverTest, DestroyingDuringATransitionWaitsWithoutCompleting) {
    control->SetStep(1);
    control->SetDelay(3);
    control->Execute();
    ASSERT_TRUE(WaitUntil([&] { return control->Progress() >= 5; }));
    control.reset();
    EXPECT_EQ(rec.completes, 0);
}

// The first step comes before any delay, so progress 4 means the worker has entered the
// minute-long sleep.
TEST_F(DriverTest, StopWhileTheWorkerSleepsALongDelayReturnsPromptly) {
    control->SetDelay(60000);
    control->Execute();
    ASSERT_TRUE(WaitUntil([&] { return control->Progress() == 4; }));
    control->Stop();  // would hang for a minute if the sleep ignored termination
    EXPECT_FALSE(control->Busy());
}

}  // namespace
}  // namespace vantor
