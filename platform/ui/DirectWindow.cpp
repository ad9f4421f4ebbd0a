// Direct drawing (see DirectWindow.h) rests on Qt's paint-on-screen mode: such a widget gets its
// paint events without a backing store behind them, and has no paint engine, so nothing but
// the controls' own drawing reaches the window. A guest gets the same paint events, sent by
// itself: the controls' paint handling sits in an event filter and cannot tell the difference.
#include "platform/ui/DirectWindow.h"

#include "platform/ui/DirectPresenter.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QTimer>

namespace vantor {

TDirectWindow::TDirectWindow(QWidget* parent) : QWidget(parent) {}

TDirectWindow::~TDirectWindow() = default;

bool TDirectWindow::SetDirectPresentation(bool on) {
    if (on == bool(presenter_)) return on;
    if (on) {
        presenter_ = TDirectPresenter::Create();
        if (!presenter_) return false;
    } else {
        presenter_.reset();
    }
    setAttribute(Qt::WA_PaintOnScreen, on);
    update();
    return on;
}

bool TDirectWindow::DrawInto(void* display, unsigned long window) {
    std::unique_ptr<TDirectPresenter> presenter = TDirectPresenter::CreateFor(display, window);
    if (!presenter) return false;
    presenter_ = std::move(presenter);
    guest_ = window;
    setAttribute(Qt::WA_PaintOnScreen, true);
    return true;
}

unsigned long TDirectWindow::TargetWindow() {
    return guest_ ? guest_ : static_cast<unsigned long>(winId());
}

void TDirectWindow::RequestPaint(const QRegion& region) {
    pending_ += region;
    if (paintQueued_) return;
    paintQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        paintQueued_ = false;
        const QRegion region = pending_;
        pending_ = QRegion();
        PaintNow(region);
    });
}

void TDirectWindow::PaintNow(const QRegion& region) {
    const QRegion area = region & rect();
    if (area.isEmpty()) return;
    QPaintEvent event(area);
    QCoreApplication::sendEvent(this, &event);
}

QPaintEngine* TDirectWindow::paintEngine() const {
    return presenter_ ? nullptr : QWidget::paintEngine();
}

}  // namespace vantor
