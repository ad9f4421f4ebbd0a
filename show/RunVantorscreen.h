// TRunVantorscreen: runs the show inside a window. It puts one display control over the whole
// window, pushes the settings into it and then, paced by its timer, picks the next picture, its
// caption and its transition style and starts the transition. It never draws itself; the
// control does. The full-screen window and the preview window each hold one.
//
// The control is not a Qt object, so the runner holds it for the window that carries it and
// frees it when the runner goes, which the window does before it is itself destroyed. The
// choices themselves are TSlideChoice's, testable without a window.
#pragma once

#include "display/Vantorscreen.h"

#include <memory>
#include <string>

class QTimer;
class QWidget;

namespace vantor {

class TFrameStats;

class TRunVantorscreen {
  public:
    // Builds the control on window and arms the first tick, 100 ms from now.
    TRunVantorscreen(QWidget* window, bool inPreview);
    virtual ~TRunVantorscreen();
    TRunVantorscreen(const TRunVantorscreen&) = delete;
    TRunVantorscreen& operator=(const TRunVantorscreen&) = delete;

    TVantorscreen* Display() const { return display_.get(); }
    QTimer* PaceTimer() const { return paceTimer_; }

    void ApplySettings();
    void Tick();
    void TransitionDone();
    void ChooseNextPicture();
    void StartTransition();
    void UpdateCaption();
    void LoadScrambledPicture(const std::string& path);
    bool SplashPending();

    // The pace timer on or off; an interval of 0 never fires.
    void SetPaceTimerEnabled(bool enabled);
    // Stops the running transition and the pace timer: the show stands still (its window closes).
    void Halt();
    // The window changed size: the picture on screen is prepared again for the new size and
    // shown at once, without a transition; the pace starts over from there.
    void Refit();

    std::string CurrentPicture;
    int CurrentIndex = -1;
    bool InPreview = false;
    bool FirstTick = true;

  private:
    std::unique_ptr<TVantorscreen> display_;
    QTimer* paceTimer_ = nullptr;
    int paceInterval_ = 100;
    std::unique_ptr<TFrameStats> stats_;
    std::string loaded_;  // the file last handed to the display, for the statistics
};

}  // namespace vantor
