// TPreviewForm: the preview's main window when it runs the show in small. It holds one slideshow
// runner, made when the window is first shown, with InPreview set (no background picture, no
// captions); the runner's display control fills the window. Given a host, the window lives
// inside the host's X window and is placed over it; without one it is an ordinary top-level
// window at its design position and size. It plays no music, makes no mirror windows and
// ignores the mouse and the keyboard.
#pragma once

#include "show/RunVantorscreen.h"

#include <QWidget>

#include <memory>

namespace vantor {

class TPreviewHost;

class TPreviewForm : public QWidget {
  public:
    // host: the screen-saver host's window, or nullptr for none. It must outlive the form.
    explicit TPreviewForm(TPreviewHost* host = nullptr);
    ~TPreviewForm() override;

    TRunVantorscreen* Runner() const { return runner_.get(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void FormShow();

    TPreviewHost* host_;
    std::unique_ptr<TRunVantorscreen> runner_;
};

}  // namespace vantor
