// Mirror windows: with more than one monitor the show runs on the primary monitor and every
// further monitor gets a TMultiScreenForm that copies the full-screen window's current picture
// every 25 ms, stretched to its own size (the aspect ratio is not kept). The copy reads the
// picture the full-screen window last painted, so no frame is composed twice.
// A show stands still for most of its life (a picture stays up for ImageInterval seconds), so
// a mirror copies only when the display's paint generation has moved since its last copy, and
// its timer stops once nothing is new; a paint of the full-screen window starts it again. An
// idle show then costs the mirrors nothing, not even timer wake-ups.
// Monitors are taken in the platform's order with the primary one first; mirror window k-1
// covers monitor k.
#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <vector>

class QTimer;

namespace vantor {

class TFullscreenForm;

class TMultiScreenForm : public QWidget {
    Q_OBJECT

  public:
    explicit TMultiScreenForm(QWidget* parent = nullptr);

    void Timer1Timer();
    // How many times this window has copied the source's picture.
    int CopyCount() const { return copies_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Watches the source window's paints, which may bring a new picture.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTimer* timer1_ = nullptr;
    bool copiedAny_ = false;
    uint64_t copiedGeneration_ = 0;  // the source's paint generation of the last copy
    int copies_ = 0;
};

// The window whose picture the mirror windows copy.
extern TFullscreenForm* MirrorSource;
// The mirror windows, entry k-1 covering monitor k.
extern std::vector<TMultiScreenForm*> MirrorWindows;

// The bounds of every monitor, the primary one first.
std::vector<QRect> MonitorBounds();
// The sum of the widths of all monitors.
int TotalMonitorWidth();
// One mirror window on every monitor after the first; nothing while mirror windows exist.
void CreateMirrorWindows();
void FreeMirrorWindows();

}  // namespace vantor
