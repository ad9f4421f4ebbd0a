// TDirectWindow: a top-level window whose graphic controls may draw straight onto the X window
// instead of into Qt's backing store. A full-screen frame then costs one copy fewer on its way
// to the screen: the control composes into shared memory and the server copies from there.
// Qt still delivers every paint (exposures and updates alike) to the controls; only the
// destination changes. Where direct drawing is not possible the window paints through Qt as
// any other.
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

protected:
    QPaintEngine* paintEngine() const override;

private:
    std::unique_ptr<TDirectPresenter> presenter_;
};

}  // namespace vantor
