// TMessagePanel: a message box drawn inside its parent window: an icon, a text and an "OK"
// button on a raised panel that covers part of the parent, keeping the rest of the parent's
// controls disabled until it is closed.
//
// Why not a QMessageBox: under Xvfb with a window manager (openbox), a second top-level window
// of this Qt build maps with its client area solid black until it is moved, although Qt paints
// it (the window's own image holds the text; the screen does not): not the sync-request
// protocol, MIT-SHM, XInput 2 or GL integration, and X clients of other toolkits are not
// affected. A panel painted as part of the window that is already on screen shows the same in
// every setting, with or without a window manager.
#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

namespace vantor {

class TMessagePanel : public QFrame {
  public:
    // Covers `area` of the parent (in the parent's coordinates); hidden until Show.
    TMessagePanel(QWidget* parent, const QRect& area);

    // Shows the text with the critical icon, disables the parent's other children and puts the
    // focus on "OK". Closing (OK, Return, Esc) enables them again.
    void Show(const QString& text);
    void Close();
    QString Text() const;

  private:
    void SetSiblingsEnabled(bool enabled);

    QLabel* icon_;
    QLabel* text_;
    QPushButton* ok_;
};

}  // namespace vantor
