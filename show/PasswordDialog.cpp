// The password dialog (see PasswordDialog.h). The worker thread reads the password buffer and
// wipes it; the UI thread leaves the buffer alone until the worker has handed its result over
// (a queued call) and been joined, so the two never touch it at once.
#include "show/PasswordDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <string.h>

#include <algorithm>
#include <string_view>

namespace vantor {

namespace {

using Clock = std::chrono::steady_clock;

// Both are used on the UI thread only.
Clock::time_point gNotBefore{};  // no attempt before this instant
int gRetryDelayMs = 2000;

}  // namespace

TPasswordDialog::TPasswordDialog(QWidget* owner, TLoginCheck check)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint),
      check_(std::move(check)) {
    setWindowTitle("Vantorscreen password");
    setModal(true);
    auto* prompt = new QLabel("Type your password to end the show.", this);
    edit_ = new QLineEdit(this);
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->setMinimumWidth(260);
    prompt->setBuddy(edit_);
    status_ = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TPasswordDialog::Submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &TPasswordDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(status_);
    layout->addWidget(buttons);

    readyTimer_ = new QTimer(this);
    readyTimer_->setSingleShot(true);
    connect(readyTimer_, &QTimer::timeout, this, &TPasswordDialog::UpdateReady);
    UpdateReady();
}

TPasswordDialog::~TPasswordDialog() {
    if (worker_.joinable()) worker_.join();
    WipeSecret();
}

void TPasswordDialog::SetRetryDelay(int ms) {
    gRetryDelayMs = std::max(0, ms);
}

int TPasswordDialog::RetryDelay() {
    return gRetryDelayMs;
}

void TPasswordDialog::ClearRetryWait() {
    gNotBefore = {};
}

bool TPasswordDialog::Run() {
    return exec() == QDialog::Accepted && accepted_;
}

void TPasswordDialog::reject() {
    if (Checking()) return;  // the answer is on its way; the dialog closes with it
    QDialog::reject();
}

void TPasswordDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    raise();
    activateWindow();
    edit_->setFocus();
}

// Ready for an attempt unless an earlier failure's wait is still running.
void TPasswordDialog::UpdateReady() {
    if (Checking() || failed_) return;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(gNotBefore - Clock::now()).count();
    if (left > 0) {
        ok_->setEnabled(false);
        status_->setText("Wait a moment before the next attempt.");
        readyTimer_->start(static_cast<int>(left));
    } else {
        ok_->setEnabled(true);
        status_->clear();
    }
}

void TPasswordDialog::Submit() {
    if (Checking() || failed_) return;
    if (Clock::now() < gNotBefore) {
        UpdateReady();
        return;
    }
    // Out of the widget at once; the local copies are wiped as soon as the buffer holds them.
    QString text = edit_->text();
    edit_->setText(QString());
    QByteArray utf8 = text.toUtf8();
    text.fill(QChar(u'\0'));
    secret_.assign(utf8.cbegin(), utf8.cend());
    explicit_bzero(utf8.data(), static_cast<size_t>(utf8.size()));

    edit_->setEnabled(false);
    ok_->setEnabled(false);
    cancel_->setEnabled(false);
    status_->setText("Checking the password...");
    worker_ = std::thread([this] {
        const TLoginResult result = check_.Check(std::string_view(secret_.data(), secret_.size()));
        WipeSecret();
        QMetaObject::invokeMethod(
            this, [this, result] { CheckDone(result); }, Qt::QueuedConnection);
    });
}

void TPasswordDialog::CheckDone(const TLoginResult& result) {
    worker_.join();
    secret_.clear();
    if (result.Outcome != TLoginOutcome::Refused) {
        accepted_ = true;
        accept();
        return;
    }
    failed_ = true;
    const int wait = std::max(static_cast<int>(result.DelayMs), gRetryDelayMs);
    gNotBefore = Clock::now() + std::chrono::milliseconds(wait);
    status_->setText("Wrong password.");
    cancel_->setEnabled(true);
    QTimer::singleShot(wait, this, [this] { QDialog::reject(); });
}

void TPasswordDialog::WipeSecret() {
    if (!secret_.empty()) explicit_bzero(secret_.data(), secret_.size());
}

}  // namespace vantor
