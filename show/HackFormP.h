// THackForm: the show as a guest in a window of another program (hack mode, for the
// xscreensaver daemon). It runs the full-screen show's runner, with its pacing, captions,
// transitions and background, but draws into the foreign window: the form itself is never
// shown and has no X window of its own. It follows the foreign window's size and repaints
// what the window's owner exposes.
//
// Everything the full-screen window does besides showing pictures belongs to the daemon here:
// it takes no input, applies no exit rules, asks for no password, and leaves the pointer, the
// idle blanking, the focus and the stacking alone. Only the music is ours, and only in the one
// process that holds the instance guard (the daemon starts one hack per monitor).
#pragma once

#include "show/RunVantorscreen.h"

#include "platform/ui/DirectWindow.h"

#include <memory>

namespace vantor {

class TForeignWindow;

class THackForm : public TDirectWindow {
  public:
    // host must exist and outlive the form.
    THackForm(TForeignWindow& host, bool playMusic);
    ~THackForm() override;

    // False when the host window cannot be drawn into from the application's connection.
    bool Ready() const { return ready_; }
    // Starts the show and the music (when this process plays it).
    void FormShow();
    // Stops the show and the music; the event loop is left with exit code 0.
    void EndShow();

    TRunVantorscreen* Runner() const { return runner_.get(); }

  private:
    void HostResized(int width, int height);

    TForeignWindow& host_;
    bool playMusic_;
    bool ready_ = false;
    bool ended_ = false;
    std::unique_ptr<TRunVantorscreen> runner_;
};

}  // namespace vantor
