// The running preview (see PreviewFormP.h).
#include "show/PreviewFormP.h"

#include "platform/ui/PreviewHost.h"

namespace vantor {

TPreviewForm::TPreviewForm(TPreviewHost* host) : host_(host) {
    setWindowTitle("PreviewForm");
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    move(235, 129);
    resize(517, 392);
    if (host_) host_->Adopt(*this);
    FormCreate();
}

TPreviewForm::~TPreviewForm() {
    if (runner_) runner_->Halt();
    runner_.reset();  // the display paints into this window: it goes first
}

void TPreviewForm::FormCreate() {
    if (host_) host_->Place(*this);
}

void TPreviewForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TPreviewForm::FormShow() {
    // No taskbar entry to hide here: an X client has no hidden application window.
    if (!runner_) runner_ = std::make_unique<TRunVantorscreen>(this, true);
}

}  // namespace vantor
