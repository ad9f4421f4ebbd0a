// TFullscreenForm: the main window of show mode. It covers the primary monitor (or spans every
// monitor), hides the pointer, suspends the session's idle blanking, runs the slideshow runner
// and watches every input event of the program to decide when the show ends. Ending always
// passes the password check; closing stops the runner and the mirror windows and puts the
// pointer and the session back as they were.
//
// The exit rules sit in an event filter on the application, so input over a mirror window ends
// the show as well. Qt hands each input event first to the native window and then to the widget
// inside it; the filter acts at the window stage only, so every event is judged exactly once.
// Xvfb and other sessions without a window manager map a window wherever its geometry says, so
// the geometry is set before the window is first shown.
//
// Where a password is required (and can be checked), the show is the user's lock: a
// TScreenLock holds keyboard and pointer and keeps the show above other clients' windows for the
// window's whole life, and close requests from the window manager are refused; only the right
// password (or a termination signal to the process) ends the show. Without a password the show
// grabs nothing and a window manager may close it, as the exit rules need nothing more.
#pragma once

#include "show/ExitRules.h"
#include "show/RunVantorscreen.h"

#include "platform/ui/DirectWindow.h"

#include <memory>

class QTimer;

namespace vantor {

class TBitmap;
class TScreenLock;

class TFullscreenForm : public TDirectWindow {
    Q_OBJECT

  public:
    explicit TFullscreenForm(QWidget* parent = nullptr);
    ~TFullscreenForm() override;

    // Sets the window's bounds for the monitors at hand: the primary monitor when there is one
    // monitor or ImageSameMonitor is set, else one band as wide as all monitors together.
    // Call before the first show.
    void PlaceWindow();

    TRunVantorscreen* Runner() const { return runner_.get(); }
    TExitRules& ExitRules() { return rules_; }
    QTimer* MouseTimer() const { return mouseTimer_; }

    void TryToClose();
    // Ends the show as a successful close does, without the password check (a termination
    // request from outside).
    void EndShow();

    // The picture the window shows now (the display's last painted buffer), or nullptr.
    const TBitmap* ClientPicture() const;

    // True when the show is a lock (a password is required and PAM can check it).
    bool Locked() const { return locked_; }
    // The lock while the locked show is on screen, else nullptr.
    TScreenLock* ScreenLock() const { return lock_.get(); }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void MouseTimerTimer();
    bool ApplicationEvents1Message(QObject* watched, QEvent* event);

    std::unique_ptr<TRunVantorscreen> runner_;
    std::unique_ptr<TScreenLock> lock_;
    TExitRules rules_;
    QTimer* mouseTimer_ = nullptr;
    bool spanning_ = false;
    bool closed_ = false;
    bool locked_ = false;
};

}  // namespace vantor
