// The focus lookup and the EWMH requests against a real X server: the test starts its own Xvfb
// and plays the window manager where one is needed, by listening on the root window.
#include "platform/system/Desktop.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One Xvfb server serves the whole suite. Each test opens its own connection to it in SetUp.
class DesktopTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        int fds[2];
        // If the pipe cannot be made, display_ stays empty and SetUp skips every test.
        if (::pipe(fds) != 0) return;
        server_ = ::fork();
        if (server_ == 0) {
            ::close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) ::dup2(devnull, 2);  // Xvfb reports every display it skips
            // With -displayfd, Xvfb picks a free display number and writes it to this descriptor.
            // If execlp fails, the child exits with 127 without writing, number stays empty, and
            // the tests are skipped.
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24",
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes the display number and then a newline, maybe in two writes.
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        // For example, "1" becomes ":1".
        if (!number.empty()) display_ = ":" + number;
    }
    static void TearDownTestSuite() {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
    }
    void SetUp() override {
        if (display_.empty()) GTEST_SKIP() << "Xvfb is not available";
        ::setenv("DISPLAY", display_.c_str(), 1);
        d_ = XOpenDisplay(display_.c_str());
        ASSERT_NE(d_, nullptr);
        root_ = DefaultRootWindow(d_);
    }
    void TearDown() override {
        if (d_) {
            // The server is shared and started with -noreset, so root properties would otherwise
            // carry one test's window manager state into the next.
            XDeleteProperty(d_, root_, A("_NET_ACTIVE_WINDOW"));
            XDeleteProperty(d_, root_, A("_NET_SUPPORTED"));
            XCloseDisplay(d_);
        }
    }
    ::Atom A(const char* name) { return XInternAtom(d_, name, False); }
    Window MakeWindow() {
        const Window w = XCreateSimpleWindow(d_, root_, 0, 0, 50, 50, 0, 0, 0);
        XMapWindow(d_, w);
        // The sync makes sure the window exists on the server before the library's own connection
        // queries it.
        XSync(d_, False);
        return w;
    }
    void SetRootProperty(const char* name, ::Atom type, const void* data, int count) {
        // With format 32, Xlib reads the data as an array of long, so callers pass longs or Window
        // values.
        XChangeProperty(d_, root_, A(name), type, 32, PropModeReplace,
                        static_cast<const unsigned char*>(data), count);
        XSync(d_, False);
    }

    static inline pid_t server_ = -1;
    static inline std::string display_;
    Display* d_ = nullptr;
    Window root_ = 0;
};

TEST_F(DesktopTest, ForegroundIsTheActiveWindowElseTheInputFocus) {
    const Window focused = MakeWindow();
    const Window active = MakeWindow();
    XSetInputFocus(d_, focused, RevertToParent, CurrentTime);
    XSync(d_, False);
    EXPECT_EQ(vantor::ForegroundWindow(), focused);

    // Once _NET_ACTIVE_WINDOW names a window, it is reported instead of the input focus.
    SetRootProperty("_NET_ACTIVE_WINDOW", XA_WINDOW, &active, 1);
    EXPECT_EQ(vantor::ForegroundWindow(), active);

    // With the focus at PointerRoot and no property, there is no foreground window, so the lookup
    // gives 0.
    XSetInputFocus(d_, PointerRoot, RevertToPointerRoot, CurrentTime);
    XDeleteProperty(d_, root_, A("_NET_ACTIVE_WINDOW"));
    XSync(d_, False);
    EXPECT_EQ(vantor::ForegroundWindow(), 0u);
}

// Without _NET_SUPPORTED on the root, the request changes the input focus itself. Window 0 is
// refused.
TEST_F(DesktopTest, WithoutAWindowManagerTheFocusIsSetDirectly) {
    const Window w = MakeWindow();
    ASSERT_TRUE(vantor::SetForegroundWindow(w));
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d_, &focus, &revert);
    EXPECT_EQ(focus, w);
    EXPECT_FALSE(vantor::SetForegroundWindow(0));
}

TEST_F(DesktopTest, RequestsReachTheWindowManagerAsEwmhMessages) {
    const Window w = MakeWindow();
    const long supported[] = {static_cast<long>(A("_NET_ACTIVE_WINDOW"))};
    SetRootProperty("_NET_SUPPORTED", XA_ATOM, supported, 1);
    // Advertising _NET_ACTIVE_WINDOW and taking substructure redirect on the root lets this
    // connection act as the window manager. The library's EWMH requests then arrive here as client
    // messages.
    XSelectInput(d_, root_, SubstructureRedirectMask);
    XSync(d_, False);

    ASSERT_TRUE(vantor::SetForegroundWindow(w));
    ASSERT_TRUE(vantor::SetTopmost(w, true));
    ASSERT_TRUE(vantor::SetTopmost(w, false));

    struct Expect {
        const char* type;
        long first;
        long second;
    };
    // The values follow EWMH. Source indication 2 comes with CurrentTime for activation.
    // _NET_WM_STATE uses action 1 to add and 0 to remove, with _NET_WM_STATE_ABOVE as the
    // property.
    const Expect expected[] = {{"_NET_ACTIVE_WINDOW", 2, CurrentTime},
                               {"_NET_WM_STATE", 1, static_cast<long>(A("_NET_WM_STATE_ABOVE"))},
                               {"_NET_WM_STATE", 0, static_cast<long>(A("_NET_WM_STATE_ABOVE"))}};
    for (const Expect& e : expected) {
        XEvent ev;
        // Messages arrive in the order the three requests were sent.
        XNextEvent(d_, &ev);
        ASSERT_EQ(ev.type, ClientMessage);
        EXPECT_EQ(ev.xclient.window, w);
        EXPECT_EQ(ev.xclient.message_type, A(e.type));
        EXPECT_EQ(ev.xclient.data.l[0], e.first) << e.type;
        EXPECT_EQ(ev.xclient.data.l[1], e.second) << e.type;
    }
    // Releasing the redirect means later tests run with no window manager present.
    XSelectInput(d_, root_, NoEventMask);
}

TEST(DesktopNoDisplay, LookupsGiveZeroAndRequestsFail) {
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    ::setenv("DISPLAY", ":65000", 1);
    EXPECT_EQ(vantor::ForegroundWindow(), 0u);
    EXPECT_FALSE(vantor::SetForegroundWindow(12345));
    EXPECT_FALSE(vantor::SetTopmost(12345, true));
    if (old)
        ::setenv("DISPLAY", saved.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
}

}  // namespace
