// Direct drawing (see DirectWindow.h) rests on Qt's paint-on-screen mode: such a widget gets its
// paint events without a backing store behind them, and has no paint engine, so nothing but
// the controls' own drawing reaches the window.
#include "platform/ui/DirectWindow.h"

#include "platform/ui/DirectPresenter.h"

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

QPaintEngine* TDirectWindow::paintEngine() const {
    return presenter_ ? nullptr : QWidget::paintEngine();
}

}  // namespace vantor
