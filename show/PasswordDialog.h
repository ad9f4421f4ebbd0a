// TPasswordDialog: asks for the user's login password before the show may end. It is modal over
// the full-screen window and stays on top; the password is masked, OK checks it, Cancel or Esc
// gives up. The check runs on a worker thread, so the dialog keeps painting and the show keeps
// running while PAM works.
//
// A wrong password is shown as such and the dialog then closes on its own after a wait: the show
// goes on, and until the wait is over no dialog (this one or the next) takes another attempt.
// The wait is the one the PAM stack asks for, and at least RetryDelayMs.
//
// While the dialog runs it is the application's modal window, and the show's exit rules leave
// input alone while there is one: the keys typed here and the clicks on its buttons are the
// dialog's.
//
// The typed text leaves the line edit as soon as OK is pressed; the copies made for the check are
// wiped once it is done.
#pragma once

#include "platform/system/LoginCheck.h"

#include <QDialog>

#include <chrono>
#include <thread>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vantor {

class TPasswordDialog : public QDialog {
    Q_OBJECT

  public:
    explicit TPasswordDialog(QWidget* owner, TLoginCheck check = TLoginCheck());
    ~TPasswordDialog() override;

    // Shows the dialog and waits for it: true when PAM accepted the password (or libpam turned
    // out to be missing), false after a wrong password or a cancel.
    bool Run();

    // The shortest wait after a failed attempt, in milliseconds (2000 unless set).
    static void SetRetryDelay(int ms);
    static int RetryDelay();
    // Forgets the wait of an earlier failure (tests).
    static void ClearRetryWait();

    QLineEdit* PasswordEdit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }
    QLabel* StatusLabel() const { return status_; }
    bool Checking() const { return worker_.joinable(); }

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Submit();
    void CheckDone(const TLoginResult& result);
    void UpdateReady();
    void WipeSecret();

    TLoginCheck check_;
    QLineEdit* edit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* readyTimer_ = nullptr;
    std::vector<char> secret_;  // the password while the worker checks it
    std::thread worker_;
    bool failed_ = false;
    bool accepted_ = false;
};

}  // namespace vantor
