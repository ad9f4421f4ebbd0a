// TLoginCheck: checks a password against the login of the user who runs the process, through
// PAM. libpam is opened at run time on the first check and stays loaded: a system without it has
// no login to check against, and the check then reports Unavailable (the caller lets the user
// through). A PAM that is there but will not start or refuses the password gives Refused, so a
// broken or missing service never counts as a right password.
//
// The conversation answers the password prompts (echo off) with the given password and nothing
// else: a prompt that would echo (a user name, a code) fails the conversation, and messages are
// acknowledged without being shown. Each answer is a fresh buffer that PAM wipes and frees; this
// side keeps no copy and never logs or prints one. A module's request to wait after a failure
// does not sleep here: the wait is reported, so that a caller on the UI thread can keep the user
// waiting without blocking.
//
// The service is "vantorscreen" where the system has /etc/pam.d/vantorscreen (the package
// installs one, and an administrator may change it), else "login": the `login` package is
// essential on Debian, so its service exists everywhere, stacks common-auth (the user's own
// password as the console checks it) and brings the console's failure delay.
//
// Builds configured with VANTOR_TEST_HOOKS (the test builds) also honour VANTOR_PAM_SERVICE, a
// service name, and VANTOR_PAM_CONFDIR, a folder read instead of the system's
// (pam_start_confdir), so that tests can bring a service of their own. A normal build ignores
// both: whoever sets a saver's environment must not choose what checks the password.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

enum class TLoginOutcome { Accepted, Refused, Unavailable };

struct TLoginResult {
    TLoginOutcome Outcome = TLoginOutcome::Refused;
    // The wait, in milliseconds, that the PAM stack asks for before the next attempt.
    unsigned DelayMs = 0;
    // Why the check did not accept (PAM's own text or ours); never holds the password.
    std::string Reason;
};

class TLoginCheck {
  public:
    static constexpr const char* OwnService = "vantorscreen";
    static constexpr const char* OwnServiceFile = "/etc/pam.d/vantorscreen";
    static constexpr const char* DefaultService = "login";
    static constexpr const char* DefaultLibrary = "libpam.so.0";
    // Whether this build honours the test variables.
    static const bool TestHooks;

    // library: the PAM library to open (a test may name one that does not exist).
    explicit TLoginCheck(std::string library = DefaultLibrary);

    // The service name: OwnService where OwnServiceFile exists, else DefaultService; with test
    // hooks, VANTOR_PAM_SERVICE first when set and not empty.
    static std::string ServiceName();
    // The folder of service files: "" for the system's; with test hooks, VANTOR_PAM_CONFDIR.
    static std::string ConfigFolder();

    // True when libpam can be opened with every entry point a check needs.
    bool Available() const;

    // Authenticates the user running the process with the password. Blocks while the PAM
    // modules work (they may ask other programs); may run on any thread.
    TLoginResult Check(std::string_view password) const;

  private:
    std::string library_;
};

}  // namespace vantor
