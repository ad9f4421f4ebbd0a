// TCommercePreviewForm: the preview's main window when the saver shows one fixed picture there
// (Build_StaticImage). The picture is stretched into Image1's 152 x 112 box, 4 pixels in from
// the window's top left corner, without keeping its aspect ratio; a picture that cannot be
// loaded leaves the window black. Placement in the host is TPreviewForm's. Label1 never shows:
// it is only given the saver's name when the picture fails.
#pragma once

#include <QWidget>

class QLabel;

namespace vantor {

class TPreviewHost;

class TCommercePreviewForm : public QWidget {
  public:
    // host: the screen-saver host's window, or nullptr for none. It must outlive the form.
    explicit TCommercePreviewForm(TPreviewHost* host = nullptr);

    QLabel* Image1() const { return image1_; }
    QLabel* Label1() const { return label1_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void FormShow();

    TPreviewHost* host_;
    QLabel* image1_;
    QLabel* label1_;
};

}  // namespace vantor
