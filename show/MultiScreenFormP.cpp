// Mirror windows (see MultiScreenFormP.h).
#include "show/MultiScreenFormP.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Desktop.h"
#include "show/FullscreenFormP.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace vantor {

// Set by the full-screen form in FormShow before it creates the mirrors, and cleared by that
// form's destructor.
TFullscreenForm* MirrorSource = nullptr;
// Parentless windows owned through raw pointers; FreeMirrorWindows deletes them.
std::vector<TMultiScreenForm*> MirrorWindows;

namespace {

// The paint generation of the source's display; 0 when there is no display.
uint64_t SourceGeneration() {
    // Zero when there is no display; copiedAny_ still forces the first copy.
    if (!MirrorSource || !MirrorSource->Runner() || !MirrorSource->Runner()->Display()) return 0;
    return MirrorSource->Runner()->Display()->PaintGeneration();
}

}  // namespace

TMultiScreenForm::TMultiScreenForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle("Vantorscreen mirror");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    timer1_ = new QTimer(this);
    // 25 ms gives about 40 checks a second while the timer runs.
    timer1_->setInterval(25);
    connect(timer1_, &QTimer::timeout, this, &TMultiScreenForm::Timer1Timer);
    timer1_->start();
    // The source must be set before construction, or this mirror never hears of the source's
    // paints and its timer stays stopped once idle.
    if (MirrorSource) MirrorSource->installEventFilter(this);
}

void TMultiScreenForm::Timer1Timer() {
    // Stops only after at least one copy with no newer generation since; the eventFilter restarts
    // it.
    if (copiedAny_ && SourceGeneration() == copiedGeneration_) {
        timer1_->stop();  // nothing new: sleep until the source paints again
        return;
    }
    update();
}

bool TMultiScreenForm::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the paint reach the source as usual.
    if (watched == MirrorSource && event->type() == QEvent::Paint && !timer1_->isActive())
        timer1_->start();
    return false;
}

void TMultiScreenForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TBitmap* source = MirrorSource ? MirrorSource->ClientPicture() : nullptr;
    // The generation is read before the pixels, so a paint that lands during the copy makes the
    // next tick copy again.
    copiedGeneration_ = SourceGeneration();
    copiedAny_ = true;
    ++copies_;
    // An empty buffer, a buffer of another format, or no source at all gives a black window.
    if (!source || source->Empty() || source->PixelFormat() != TPixelFormat::pf32bit) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The buffer's rows are blue, green, red, unused: QImage's RGB32, so no conversion.
    const QImage image(source->Bits(), source->Width(), source->Height(),
                       qsizetype(source->Pitch()), QImage::Format_RGB32);
    // Stretched to the whole window, whatever the source's size.
    painter.drawImage(rect(), image);
}

std::vector<QRect> MonitorBounds() {
    std::vector<QRect> bounds;
    QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen every screen is taken in the platform's order.
    if (primary) bounds.push_back(primary->geometry());
    for (QScreen* s : QGuiApplication::screens())
        if (s != primary) bounds.push_back(s->geometry());
    return bounds;
}

int TotalMonitorWidth() {
    int total = 0;
    for (const QRect& r : MonitorBounds()) total += r.width();
    return total;
}

void CreateMirrorWindows() {
    const std::vector<QRect> monitors = MonitorBounds();
    // Returns when mirror windows already exist, so a second call adds none.
    if (monitors.empty() || !MirrorWindows.empty()) return;
    // Starts at 1: monitor 0 is the full-screen window's own.
    for (size_t k = 1; k < monitors.size(); ++k) {
        auto* form = new TMultiScreenForm();
        MirrorWindows.push_back(form);
        // Without a window manager a window maps where its geometry says: place it first.
        form->setGeometry(monitors[k]);
        form->show();
        SetTopmost(form->winId(), true);
    }
}

void FreeMirrorWindows() {
    for (TMultiScreenForm* form : MirrorWindows) delete form;
    MirrorWindows.clear();
}

}  // namespace vantor
