// TRunVantorscreen: runs the show inside a window. It puts one display control over the whole
// window, pushes the settings into it and then, paced by its timer, picks the next picture, its
// caption and its transition style and starts the transition. It never draws itself; the
// control does. The full-screen window and the preview window each hold one.
//
// The control is not a Qt object, so the runner holds it for the window that carries it and
// frees it when the runner goes, which the window does before it is itself destroyed. The
// choices themselves are TSlideChoice's, testable without a window.
//
// A tick decodes its picture on a worker (TPictureLoadThread) and starts the transition once the
// picture is back on the UI thread, so a large picture never holds up input or signals. The
// random draws keep their order: the picture index when the tick starts, the placement when the
// picture is back, then the style.
#pragma once

#include "display/Vantorscreen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QTimer;
class QWidget;

namespace vantor {

class TFrameStats;
class TPicture;
class TPictureLoadThread;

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
    // Picks and loads the next picture. With inBackground the file is decoded on a worker and
    // the call returns true when it started one: PictureLoaded follows on the UI thread.
    bool ChooseNextPicture(bool inBackground = false);
    void StartTransition();
    // A tick's picture is back from the worker (nothing when it could not be loaded).
    void PictureLoaded(std::optional<TPicture> picture);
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
    std::unique_ptr<TPictureLoadThread> loader_;
    uint64_t loadTicket_ = 0;          // the load whose result is still wanted
    bool alternateFullPaint_ = false;  // measuring: every other transition sends whole frames

    bool Load(const std::string& path, bool scrambled, bool inBackground);
};

}  // namespace vantor
