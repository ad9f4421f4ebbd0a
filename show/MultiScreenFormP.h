// Mirror windows: with more than one monitor the show runs on the primary monitor and every
// further monitor gets a TMultiScreenForm that copies the full-screen window's current picture
// every 25 ms, stretched to its own size (the aspect ratio is not kept). The copy reads the
// picture the full-screen window last painted, so no frame is composed twice.
// Monitors are taken in the platform's order with the primary one first; mirror window k-1
// covers monitor k.
#pragma once

#include <QRect>
#include <QWidget>

#include <vector>

class QTimer;

namespace vantor {

class TFullscreenForm;

class TMultiScreenForm : public QWidget {
    Q_OBJECT

  public:
    explicit TMultiScreenForm(QWidget* parent = nullptr);

    void Timer1Timer();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QTimer* timer1_ = nullptr;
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
