// TDirectWindow: a top-level window whose graphic controls may draw straight onto the X window
// instead of into Qt's backing store. A full-screen frame then costs one copy fewer on its way
// to the screen: the control composes into shared memory and the server copies from there.
// Qt still delivers every paint (exposures and updates alike) to the controls; only the
// destination changes. Where direct drawing is not possible the window paints through Qt as
// any other.
//
// The same window can also be a guest in an X window of another program (the xscreensaver
// daemon's): the controls then draw into that window and this widget is never shown, so it has
// no X window of its own. Qt schedules no paints for a hidden widget; RequestPaint and PaintNow
// stand in for its update and repaint, and the guest's owner reports exposures and sizes.
#pragma once

#include <QWidget>

#include <memory>

namespace vantor {

class TDirectPresenter;

class TDirectWindow : public QWidget {
public:
    explicit TDirectWindow(QWidget* parent = nullptr);
    ~TDirectWindow() override;

    // Turns direct drawing on or off; true when it is on afterwards.
    bool SetDirectPresentation(bool on);
    // The presenter while direct drawing is on, else nullptr.
    TDirectPresenter* Presenter() const { return presenter_.get(); }

    // Makes the controls draw into the X window `window` of the X display `display` (an Xlib
    // Display* that outlives this window) from now on (see above); false when it cannot be
    // drawn into. Call before the window is first shown; it is then never shown.
    bool DrawInto(void* display, unsigned long window);
    bool IsGuest() const { return guest_ != 0; }
    // The X window the controls' bitmaps go to: the guest window, else this widget's own.
    unsigned long TargetWindow();
    // A guest's update and repaint: paints region soon (requests made before then are painted
    // together, from the event loop) or now.
    void RequestPaint(const QRegion& region);
    void PaintNow(const QRegion& region);

protected:
    QPaintEngine* paintEngine() const override;

private:
    std::unique_ptr<TDirectPresenter> presenter_;
    unsigned long guest_ = 0;
    QRegion pending_;
    bool paintQueued_ = false;
};

}  // namespace vantor
