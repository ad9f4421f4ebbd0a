// The login check against the real libpam and stock modules: each test folder holds its own
// service files (read through VANTOR_PAM_CONFDIR), where pam_exec hands the password that our
// conversation gave to a script that compares it byte for byte with the one right password.
#include "platform/system/LoginCheck.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace vantor;
using namespace std::string_literals;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif

const std::string kRight = "right h\xc3\xb6rse 7";  // a space and a two-byte letter

// Sets an environment variable for the life of the object and puts back what was there.
class TEnvironment {
  public:
    TEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~TEnvironment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// These tests bring their own PAM services, which only a build with the test hooks reads.
class LoginCheckFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TLoginCheck::TestHooks) GTEST_SKIP() << "configure with -DVANTOR_TEST_HOOKS=ON";
    }
    LoginCheckFixture() {
        dir_.Write("expected", kRight);
        const std::string script =
            dir_.Write("check.sh", "#!/bin/sh\nexec cmp -s - '" + dir_.Folder() + "expected'\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const std::string exec = "auth required pam_exec.so expose_authtok quiet " + script + "\n";
        dir_.Write("vantor-test", exec);
        dir_.Write("vantor-slow", "auth optional pam_faildelay.so delay=800000\n" + exec);
        dir_.Write("vantor-deny", "auth required pam_deny.so\n");
    }

    TLoginResult CheckWith(const std::string& service, const std::string& password) {
        TEnvironment named("VANTOR_PAM_SERVICE", service);
        return TLoginCheck().Check(password);
    }

    vantortest::TempDir dir_;
    TEnvironment folder_{"VANTOR_PAM_CONFDIR", dir_.Folder()};
};

}  // namespace

TEST_F(LoginCheckFixture, OnlyTheExactPasswordIsAccepted) {
    struct Case {
        const char* name;
        std::string service, password;
        TLoginOutcome expected;
    } cases[] = {
        {"right", "vantor-test", kRight, TLoginOutcome::Accepted},
        {"wrong", "vantor-test", "right horse 7", TLoginOutcome::Refused},
        {"empty", "vantor-test", "", TLoginOutcome::Refused},
        {"longer", "vantor-test", kRight + " ", TLoginOutcome::Refused},
        {"cut at a NUL", "vantor-test", kRight + "\0tail"s, TLoginOutcome::Refused},
        {"service that denies", "vantor-deny", kRight, TLoginOutcome::Refused},
        {"missing service", "vantor-none", kRight, TLoginOutcome::Refused},
    };
    for (const Case& c : cases) {
        // libpam itself loses a small block when it finds no service, which the leak checker
        // of the sanitizer build would report as ours.
        if (kLeakChecked && c.service == "vantor-none") continue;
        const TLoginResult result = CheckWith(c.service, c.password);
        EXPECT_EQ(result.Outcome, c.expected) << c.name << ": " << result.Reason;
        if (c.expected == TLoginOutcome::Refused) {
            EXPECT_FALSE(result.Reason.empty()) << c.name;
        }
    }
}

TEST_F(LoginCheckFixture, ModuleDelayAfterAFailureIsReportedNotSlept) {
    const TLoginResult wrong = CheckWith("vantor-slow", "wrong");
    EXPECT_EQ(wrong.Outcome, TLoginOutcome::Refused);
    // The stack asks for 0.8 s, which PAM varies at random between half and one and a half
    // times; the whole of that range is a right answer.
    EXPECT_GE(wrong.DelayMs, 400u);
    EXPECT_LE(wrong.DelayMs, 1200u);
    EXPECT_EQ(CheckWith("vantor-slow", kRight).Outcome, TLoginOutcome::Accepted);
}

TEST(LoginCheck, WithoutLibpamTheCheckIsUnavailable) {
    EXPECT_TRUE(TLoginCheck().Available());
    const TLoginCheck missing("libvantor-no-such-pam.so.0");
    EXPECT_FALSE(missing.Available());
    const TLoginResult result = missing.Check("anything");
    EXPECT_EQ(result.Outcome, TLoginOutcome::Unavailable);
    EXPECT_FALSE(result.Reason.empty());
}

// The saver's own service where the system has one, else login; the variables count only in a
// build with the test hooks.
TEST(LoginCheck, ServiceIsTheSaversOwnElseLoginAndTheVariablesOnlyCountWithTestHooks) {
    const std::string system =
        std::filesystem::exists(TLoginCheck::OwnServiceFile) ? "vantorscreen" : "login";
    {
        TEnvironment unset("VANTOR_PAM_SERVICE", "");
        EXPECT_EQ(TLoginCheck::ServiceName(), system);
    }
    TEnvironment service("VANTOR_PAM_SERVICE", "vantor-other");
    TEnvironment folder("VANTOR_PAM_CONFDIR", "/etc/vantor-pam");
    EXPECT_EQ(TLoginCheck::ServiceName(), TLoginCheck::TestHooks ? "vantor-other" : system);
    EXPECT_EQ(TLoginCheck::ConfigFolder(), TLoginCheck::TestHooks ? "/etc/vantor-pam" : "");
}
