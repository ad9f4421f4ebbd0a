// TLinkLabel: a label that can be clicked, for the dialog's web and mail links and its banner
// picture. A click is a left-button press and release inside the label; OnClick is fired only
// when assigned, like the other events of this system.
#pragma once

#include <QLabel>

#include <functional>

namespace vantor {

class TLinkLabel : public QLabel {
  public:
    explicit TLinkLabel(QWidget* parent = nullptr);

    std::function<void(TLinkLabel*)> OnClick;

    // Fires OnClick as a click with the mouse would.
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

}  // namespace vantor
