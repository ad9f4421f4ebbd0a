// TScreenLock: what makes a show window a lock on X11. While it lives it holds the keyboard and
// the pointer for the window and keeps the program's windows above every window of another
// client.
//
// The grabs are active X grabs on Qt's own connection with owner events on: input meant for any
// window of this program (the show, its mirror windows, the password dialog) arrives there as
// usual, and input that would go to another client (the window manager's key bindings, a click
// on another program's window) comes to the show window instead. Another client may hold a grab
// when the lock starts (a menu that is open, another locker); the grab is then tried again every
// 50 ms, and after a second of trying the lock says so once and goes on trying quietly, as other
// lockers do. Qt may drop a pointer grab of its own accord (popups, drags), so the grabs are
// renewed every half second.
//
// Staying on top needs no help from a window manager: when one of our windows reports that it is
// obscured (and every half second besides), the stacking order of the root window's children is
// read, and when a viewable window of another client lies above ours and overlaps them, our
// windows are raised again, the modal dialog (when one is open) last, so the dialog stays in
// front of the show. Where a window manager frames the windows, the raise is also asked of it
// (an EWMH restack request, the one a pager makes, which window managers honour), and the open
// dialog is given the input focus.
//
// Nothing here decides when a show is locked; the show window does. Without an X11 display (the
// offscreen platform of the tests) the lock holds nothing and says so through Holding().
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QTimer;
class QWidget;

namespace vantor {

class TScreenLock : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    // window: the show's main window, shown (or about to be). failed runs once when the grabs
    // cannot be had within GrabPatienceMs.
    TScreenLock(QWidget& window, std::function<void()> failed);
    ~TScreenLock() override;
    TScreenLock(const TScreenLock&) = delete;
    TScreenLock& operator=(const TScreenLock&) = delete;

    static constexpr int GrabPatienceMs = 1000;

    // True while both the keyboard and the pointer grab are ours.
    bool Holding() const { return keyboard_ && pointer_; }

    // Raises our windows when another client's window covers them; true when it raised.
    bool KeepOnTop();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void GrabInput(bool renew);
    void TryGrab();
    void Renew();
    void FocusDialog();
    void Release();

    QWidget& window_;
    std::function<void()> failed_;
    QTimer* retry_ = nullptr;
    QTimer* renew_ = nullptr;
    QTimer* raise_ = nullptr;
    int waitedMs_ = 0;
    bool keyboard_ = false;
    bool pointer_ = false;
    bool reported_ = false;
};

}  // namespace vantor
