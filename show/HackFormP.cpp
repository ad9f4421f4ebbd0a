// The show inside another program's window (see HackFormP.h). A hidden widget gets no resize
// events from Qt, so the form sends itself one whenever the host reports a new size: the
// display control follows its parent's size through exactly that event.
#include "show/HackFormP.h"

#include "music/MyMusicSet.h"
#include "platform/system/Random.h"
#include "platform/ui/ForeignWindow.h"

#include <QCoreApplication>
#include <QResizeEvent>

#include <algorithm>

namespace vantor {

THackForm::THackForm(TForeignWindow& host, bool playMusic) : host_(host), playMusic_(playMusic) {
    setWindowTitle("Vantorscreen");
    setFocusPolicy(Qt::NoFocus);
    Randomize();
    ready_ =
        host_.Exists() && DrawInto(host_.Display(), static_cast<unsigned long>(host_.Window()));
    resize(std::max(host_.Width(), 1), std::max(host_.Height(), 1));
    host_.OnResize = [this](int width, int height) { HostResized(width, height); };
    host_.OnExpose = [this](const TRect& area) {
        RequestPaint(QRegion(area.Left, area.Top, area.Width(), area.Height()));
    };
    host_.OnDestroyed = [this] { EndShow(); };
}

THackForm::~THackForm() {
    host_.OnResize = nullptr;
    host_.OnExpose = nullptr;
    host_.OnDestroyed = nullptr;
    if (runner_) runner_->Halt();
    runner_.reset();  // the display paints through this form: it goes first
}

void THackForm::FormShow() {
    if (!ready_ || runner_) return;
    host_.Watch();
    if (playMusic_) StartMusic();
    runner_ = std::make_unique<TRunVantorscreen>(this, false);
    if (runner_->Display()) runner_->Display()->Refresh();
}

void THackForm::HostResized(int width, int height) {
    const QSize old = size();
    const QSize next(std::max(width, 1), std::max(height, 1));
    if (next == old) return;
    resize(next);
    QResizeEvent event(next, old);
    QCoreApplication::sendEvent(this, &event);
    if (runner_) runner_->Refit();
    RequestPaint(rect());
}

void THackForm::EndShow() {
    if (ended_) return;
    ended_ = true;
    if (runner_) runner_->Halt();
    if (playMusic_) {
        ClearPlaylist();
        StopMusic();
    }
    QCoreApplication::exit(0);
}

}  // namespace vantor
