// Password check and running flag. The store value decides whether a password is asked for; the
// dialog is then answered through its widgets and checked by the real libpam, with a service of
// the test's own (pam_exec hands the password to a script that compares it with the right one).
#include "show/SaverPassword.h"

#include "show/PasswordDialog.h"
#include "show/PointerCounter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace vantor;

namespace {

const QString kRight = QString::fromUtf8("open s\xc3\xa9same");

// Runs the event loop until the condition holds; false after the time runs out.
bool WaitFor(const std::function<bool()>& ready, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

TPasswordDialog* OpenDialog() {
    TPasswordDialog* found = nullptr;
    WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TPasswordDialog*>(w); d && d->isVisible()) found = d;
        return found != nullptr;
    });
    return found;
}

// Runs `act` on the dialog once it shows; a dialog still open after 10 s is closed, so that a
// fault shows as a wrong result rather than a test that never ends.
void WhenShown(std::function<void(TPasswordDialog*)> act) {
    QTimer::singleShot(0, [act] {
        TPasswordDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        QPointer<TPasswordDialog> guard(dialog);
        QTimer::singleShot(10000, [guard] {
            if (guard) guard->done(QDialog::Rejected);
        });
        act(dialog);
    });
}

void Answer(TPasswordDialog* dialog, const QString& password) {
    dialog->PasswordEdit()->setText(password);
    dialog->OkButton()->click();
}

// The service of the fixture is read only by a build with the test hooks.
#define REQUIRE_TEST_HOOKS() \
    if (!TLoginCheck::TestHooks) GTEST_SKIP() << "configure with -DVANTOR_TEST_HOOKS=ON"

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vantor-store-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        Remember("XDG_CONFIG_HOME", dir_);
        fs::create_directories(dir_ + "/quorvant");
        // The service: pam_exec gives the password on standard input to a script that
        // compares it byte for byte with the right one.
        fs::create_directories(dir_ + "/pam");
        std::ofstream(dir_ + "/expected") << kRight.toStdString();
        std::ofstream(dir_ + "/check.sh") << "#!/bin/sh\nexec cmp -s - '" << dir_ << "/expected'\n";
        fs::permissions(dir_ + "/check.sh", fs::perms::owner_all);
        std::ofstream(dir_ + "/pam/vantor-test")
            << "auth required pam_exec.so expose_authtok quiet " << dir_ << "/check.sh\n";
        Remember("VANTOR_PAM_CONFDIR", dir_ + "/pam");
        Remember("VANTOR_PAM_SERVICE", "vantor-test");
        TPasswordDialog::SetRetryDelay(300);
        TPasswordDialog::ClearRetryWait();
        TPointerCounter::Reset();
        TPointerCounter::SetApply([this](bool visible) { applied_.push_back(visible); });
    }
    void TearDown() override {
        TPointerCounter::Reset();
        TPasswordDialog::SetRetryDelay(2000);
        TPasswordDialog::ClearRetryWait();
        for (const auto& [name, value] : saved_) {
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
        fs::remove_all(dir_);
    }
    void Remember(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? old : "");
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void WriteStore(const std::string& text) {
        std::ofstream(dir_ + "/quorvant/registry.ini") << text;
    }

    std::string dir_;
    std::vector<std::pair<std::string, std::string>> saved_;
    std::vector<bool> applied_;
};

}  // namespace

TEST_F(StoreFixture, NoStoreNoValueOrZeroEndsWithoutADialogOrThePointer) {
    for (const char* store : {"", "[Control Panel\\desktop]\nOther=1\n",
                              "[Control Panel\\desktop]\nScreenSaveUsePassword=0\n",
                              "[Control Panel\\desktop]\nScreenSaveUsePassword=yes\n"}) {
        WriteStore(store);
        EXPECT_FALSE(PasswordRequested()) << store;
        EXPECT_TRUE(VerifyScreenSaverPassword(0, true)) << store;
    }
    EXPECT_TRUE(applied_.empty());
}

TEST_F(StoreFixture, OnlyTheRightPasswordEndsTheShowAndThePointerShowsMeanwhile) {
    REQUIRE_TEST_HOOKS();
    WriteStore("[control panel\\Desktop]\nscreensaveusepassword=1\n");
    ASSERT_TRUE(PasswordRequested());
    TPointerCounter::ShowCursor(false);  // as during a show
    struct Case {
        const char* name;
        std::function<void(TPasswordDialog*)> act;
        bool ends;
    } cases[] = {
        {"right", [](TPasswordDialog* d) { Answer(d, kRight); }, true},
        {"wrong", [](TPasswordDialog* d) { Answer(d, "open sesame"); }, false},
        {"empty", [](TPasswordDialog* d) { Answer(d, ""); }, false},
        {"cancel", [](TPasswordDialog* d) { d->reject(); }, false},
    };
    for (const Case& c : cases) {
        TPasswordDialog::ClearRetryWait();
        bool visibleMeanwhile = false;
        WhenShown([&](TPasswordDialog* d) {
            visibleMeanwhile = TPointerCounter::Visible();
            c.act(d);
        });
        EXPECT_EQ(VerifyScreenSaverPassword(0, true), c.ends) << c.name;
        EXPECT_TRUE(visibleMeanwhile) << c.name;
        EXPECT_EQ(TPointerCounter::Counter(), -1) << c.name;
    }
}

TEST_F(StoreFixture, AWrongPasswordLeavesTheWidgetEmptyAndHoldsBackTheNextAttempt) {
    REQUIRE_TEST_HOOKS();
    TPasswordDialog::SetRetryDelay(1000);
    {
        TPasswordDialog dialog(nullptr);
        WhenShown([](TPasswordDialog* d) {
            Answer(d, "guess");
            EXPECT_TRUE(d->PasswordEdit()->text().isEmpty());
            EXPECT_TRUE(WaitFor([d] { return d->StatusLabel()->text() == "Wrong password."; }));
            EXPECT_FALSE(d->PasswordEdit()->isEnabled());
            d->reject();  // Cancel right away does not shorten the wait
        });
        EXPECT_FALSE(dialog.Run());
    }
    TPasswordDialog next(nullptr);
    bool heldBack = false;
    WhenShown([&](TPasswordDialog* d) {
        heldBack = !d->OkButton()->isEnabled();
        Answer(d, kRight);  // refused while waiting: nothing is checked
        EXPECT_FALSE(d->Checking());
        EXPECT_TRUE(WaitFor([d] { return d->OkButton()->isEnabled(); }));
        Answer(d, kRight);
    });
    EXPECT_TRUE(next.Run());
    EXPECT_TRUE(heldBack);
}

TEST_F(StoreFixture, WithoutLibpamTheDialogLetsTheShowEnd) {
    TPasswordDialog dialog(nullptr, TLoginCheck("libvantor-no-such-pam.so.0"));
    WhenShown([](TPasswordDialog* d) { Answer(d, "anything"); });
    EXPECT_TRUE(dialog.Run());
}

TEST(SaverPassword, ChangeDoesNothing) {
    EXPECT_EQ(ChangeScreenSaverPassword(), -1);
}

TEST(SaverPassword, RunningFlagHidesAndShowsThePointerWhenAsked) {
    std::vector<bool> applied;
    TPointerCounter::Reset();
    TPointerCounter::SetApply([&](bool visible) { applied.push_back(visible); });
    SetScreenSaverRunning(false, true);
    EXPECT_FALSE(TPointerCounter::Visible());
    SetScreenSaverRunning(true, true);
    EXPECT_TRUE(TPointerCounter::Visible());
    SetScreenSaverRunning(false, false);  // ShowCursor set: the pointer stays
    SetScreenSaverRunning(true, true);
    EXPECT_EQ(TPointerCounter::Counter(), 1);
    EXPECT_EQ(applied, (std::vector<bool>{false, true}));
    TPointerCounter::Reset();
}
