// The full-screen window and its exit rules (see FullscreenFormP.h).
#include "show/FullscreenFormP.h"

#include "core/SaverSetting.h"
#include "music/MyMusicSet.h"
#include "platform/system/Desktop.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/ui/ScreenLock.h"
#include "show/MultiScreenFormP.h"
#include "show/PointerCounter.h"
#include "show/SaverPassword.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

namespace vantor {

namespace {

// Aggregate initialization: the five values must stay in the member order of TExitSettings, or
// each lands in the wrong member.
TExitSettings ExitSettingsFrom(const TSaverSetting& s) {
    return {s.MouseMove, s.MousePress, s.KeyboardPress, s.ShowCursor, s.OnlyEscKeyExit};
}

}  // namespace

TFullscreenForm::TFullscreenForm(QWidget* parent) : TDirectWindow(parent) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle("Vantorscreen");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    // Once a second the exit rules' countdown is reset, the same reset FormCreate and TryToClose
    // perform.
    mouseTimer_ = new QTimer(this);
    mouseTimer_->setInterval(1000);
    connect(mouseTimer_, &QTimer::timeout, this, &TFullscreenForm::MouseTimerTimer);
    mouseTimer_->start();
    // FormCreate runs before the filter is installed, so the rules have their settings before the
    // first input event is judged.
    FormCreate();
    // An application-wide filter sees input for every window of the program, mirror windows
    // included; the destructor removes it.
    qApp->installEventFilter(this);
    // Frames go from the display's buffer straight to the X window where the server allows it.
    SetDirectPresentation(true);
}

TFullscreenForm::~TFullscreenForm() {
    qApp->removeEventFilter(this);
    // Only the form that made the mirror windows frees them and clears MirrorSource, so no mirror
    // reads a destroyed source.
    if (MirrorSource == this) {
        FreeMirrorWindows();
        MirrorSource = nullptr;
    }
    runner_.reset();  // the display paints into this window: it goes first
}

void TFullscreenForm::FormCreate() {
    Randomize();
    // The lock decision is taken once per form; FormShow builds the grab itself from it.
    locked_ = ShowLocks();
    rules_.SetSettings(ExitSettingsFrom(Settings));
    rules_.ResetCountdown();
}

void TFullscreenForm::PlaceWindow() {
    const std::vector<QRect> monitors = MonitorBounds();
    // Spanning needs two or more monitors and ImageSameMonitor off: two 1920x1080 monitors give a
    // 3840x1080 band at the origin, using the primary monitor's height. With no monitors the
    // geometry is left alone and spanning_ stays false.
    spanning_ = monitors.size() > 1 && !Settings.ImageSameMonitor;
    if (monitors.empty()) return;
    if (spanning_)
        setGeometry(0, 0, TotalMonitorWidth(), monitors.front().height());
    else
        setGeometry(monitors.front());
}

void TFullscreenForm::showEvent(QShowEvent* event) {
    TDirectWindow::showEvent(event);
    FormShow();
}

void TFullscreenForm::FormShow() {
    closed_ = false;
    // FormClose undoes this with SetScreenSaverRunning(true, true).
    SetScreenSaverRunning(false, !Settings.ShowCursor);
    // Mirrors only when one monitor holds the show but more exist; CreateMirrorWindows adds
    // nothing while mirror windows already exist, so a repeated show makes no duplicates.
    if (!spanning_ && MonitorBounds().size() > 1) {
        MirrorSource = this;
        CreateMirrorWindows();
    }
    SetTopmost(winId(), true);
    activateWindow();
    // The lock is built on the first show only; the callback only reports a failed grab, and the
    // show goes on without it.
    if (locked_ && !lock_)
        lock_ = std::make_unique<TScreenLock>(*this, [] {
            std::fprintf(stderr,
                         "vantorscreen: another program holds the keyboard or the pointer; the "
                         "show runs, but cannot keep other programs from the input\n");
            TLog::Write("lock: the keyboard and pointer grab failed (another program holds one)");
        });
    StartMusic();
    // On a later show the runner already exists and its display is run again instead of building a
    // new runner.
    if (runner_) {
        if (runner_->Display()) runner_->Display()->Execute();
    } else {
        runner_ = std::make_unique<TRunVantorscreen>(this, false);
    }
    if (runner_->Display()) runner_->Display()->Refresh();
}

void TFullscreenForm::MouseTimerTimer() {
    rules_.ResetCountdown();
}

bool TFullscreenForm::eventFilter(QObject* watched, QEvent* event) {
    return ApplicationEvents1Message(watched, event);
}

bool TFullscreenForm::ApplicationEvents1Message(QObject* watched, QEvent* event) {
    // Each input event passes the native window first, then its widget: judge it once. While a
    // modal window (the password dialog) is up, input is that window's, not the show's.
    if (!isVisible() || !watched->isWindowType() || QApplication::activeModalWidget()) return false;
    // Every case that breaks assigns kind; any other event type returns false before kind is read.
    TInputKind kind;
    bool escape = false;
    switch (event->type()) {
        case QEvent::KeyPress:
            kind = TInputKind::KeyDown;
            escape = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
            break;
        case QEvent::MouseMove:
            kind = TInputKind::MouseMove;
            break;
        case QEvent::MouseButtonPress:
            switch (static_cast<QMouseEvent*>(event)->button()) {
                case Qt::LeftButton:
                    kind = TInputKind::LeftButtonDown;
                    break;
                case Qt::RightButton:
                    kind = TInputKind::RightButtonDown;
                    break;
                case Qt::MiddleButton:
                    kind = TInputKind::MiddleButtonDown;
                    break;
                default:
                    kind = TInputKind::Other;
                    break;
            }
            break;
        default:
            return false;
    }
    // When Handled is true the filter eats the event, so the widget never sees it.
    const TExitDecision decision = rules_.Feed(kind, escape);
    if (decision.Action == TExitAction::TryToClose) TryToClose();
    return decision.Handled;
}

void TFullscreenForm::TryToClose() {
    const TWindowId window = winId();
    // The show leaves the top and the pointer shows, so the password dialog can appear above it
    // and be used.
    SetTopmost(window, false);
    TPointerCounter::ShowCursor(true);
    // This close() is not spontaneous, so closeEvent accepts it even on a locked show.
    if (VerifyScreenSaverPassword(window, true)) close();
    // Topmost and the hidden pointer come back whether or not the password ended the show; the
    // countdown then starts afresh.
    SetTopmost(window, true);
    if (!Settings.ShowCursor) TPointerCounter::ShowCursor(false);
    rules_.ResetCountdown();
}

void TFullscreenForm::EndShow() {
    // After FormClose has run, closed_ keeps a second close from happening.
    if (closed_) return;
    close();
}

void TFullscreenForm::closeEvent(QCloseEvent* event) {
    // A close request from the window manager is refused: only the password ends a locked show.
    if (locked_ && !closed_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    // FormClose runs at most once; every accepted close also leaves the event loop.
    if (!closed_) FormClose();
    event->accept();
    QCoreApplication::quit();
}

void TFullscreenForm::FormClose() {
    // Set first, so EndShow and any later closeEvent skip the teardown.
    closed_ = true;
    FreeMirrorWindows();
    ClearPlaylist();
    StopMusic();
    if (runner_) runner_->Halt();
    lock_.reset();
    SetScreenSaverRunning(true, true);
    hide();
}

// The pointer points into the display's own buffer and is valid only while runner_ holds that
// display.
const TBitmap* TFullscreenForm::ClientPicture() const {
    if (!runner_ || !runner_->Display()) return nullptr;
    return &runner_->Display()->PaintBuffer();
}

}  // namespace vantor
