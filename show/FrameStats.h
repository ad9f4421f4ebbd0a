// TFrameStats: frame statistics of the show, for measuring transitions on a real display.
// With the environment variable VANTOR_STATS naming a file, one line per finished transition is
// appended to it:
//   style=N steps=N compose_mean=MS compose_max=MS paint_mean=MS paint_max=MS
//   frame_median=MS step_median=MS wall=MS full=0|1 frames=MS,MS,... picture=NAME
// compose is the style's drawing of one frame (from the frame hook before the drawing to the
// one after it; the copy of the old picture that precedes it is not seen), paint from there
// until the frame is with the X server (the immediate update and a round trip to the server),
// frame the two together, step the time from one finished frame to the next (everything a step
// costs, the worker's pacing included), wall the transition from Execute
// to its completion, full whether its frames were sent whole (VANTOR_FULL_PAINT) rather than
// only what changed, frames each frame's time (compose and paint), picture the file name of the
// picture it brought in. Without the variable nothing is measured or written.
#pragma once

#include <chrono>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

class TVantorscreen;

class TFrameStats {
  public:
    // A recorder when VANTOR_STATS is set, else nullptr.
    static std::unique_ptr<TFrameStats> FromEnvironment();

    explicit TFrameStats(std::string fileName) : fileName_(std::move(fileName)) {}

    // Hooks the display's frame events (OnBeforeNewFrame, OnAfterNewFrame, OnProgress).
    void Attach(TVantorscreen& display);

    // route names the style's family route in the line ("" leaves it out).
    void TransitionStarted(int style, const std::string& picture, bool fullPaint = false,
                           const std::string& route = "");
    // Appends the line of the transition that just completed; false when the file could not be
    // written.
    bool TransitionDone();

    // Used by the hooks, and by tests.
    void ComposeStarted();
    void ComposeFinished();
    void FramePainted();

    // The line for the frames recorded since TransitionStarted.
    std::string Line() const;

  private:
    using Clock = std::chrono::steady_clock;

    std::string fileName_;
    int style_ = 0;
    std::string route_;
    bool fullPaint_ = false;
    std::string picture_;
    Clock::time_point transitionStart_{};
    Clock::time_point composeStart_{};
    Clock::time_point composeEnd_{};
    bool inFrame_ = false;
    std::vector<double> compose_;
    std::vector<double> paint_;
    std::vector<double> steps_;
    Clock::time_point lastPainted_{};
    double wallMs_ = 0;
};

}  // namespace vantor
