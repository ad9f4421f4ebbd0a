// Where hack mode draws: the window numbers of the command line and of XSCREENSAVER_WINDOW.
#include "core/CommandLineOptions.h"
#include "core/HackTarget.h"

#include <gtest/gtest.h>

using namespace vantor;

// Only decimal or 0x/0X hex from 1 to 0xFFFFFFFF is accepted. Zero, a bare "0x", signs, spaces,
// trailing letters, a "$" prefix and anything past 32 bits all fail. For example, "4294967296" is
// one more than the largest accepted value.
TEST(HackTarget, WindowNumbersAreDecimalOrHexAndNothingElse) {
    struct Row {
        const char* text;
        bool ok;
        TWindowId window;
    } rows[] = {
        {"4194313", true, 4194313},
        {"0x400009", true, 0x400009},
        {"0X1aF", true, 0x1AF},
        {"4294967295", true, 0xFFFFFFFF},
        {"0xffffffff", true, 0xFFFFFFFF},
        {"0", false, 0},
        {"0x0", false, 0},
        {"0x", false, 0},
        {"", false, 0},
        {"-5", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"12abc", false, 0},
        {"abc", false, 0},
        {"4294967296", false, 0},
        {"0x100000000", false, 0},
        {"$400009", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const Row& r : rows) {
        // Starting the output at 7 lets the check below prove that a failed parse leaves it
        // untouched.
        TWindowId window = 7;
        EXPECT_EQ(ParseWindowNumber(r.text, window), r.ok) << '"' << r.text << '"';
        EXPECT_EQ(window, r.ok ? r.window : 7) << '"' << r.text << '"';
    }
}

// --window-id wins even over the variable. With only --root, a non-empty XSCREENSAVER_WINDOW
// replaces the root window, and an empty one counts as unset. An unreadable variable is an error
// rather than a fall-back to the root.
TEST(HackTarget, WindowIdWinsThenTheDaemonsVariableThenTheRoot) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        const char* env;
        bool root;
        TWindowId window;
        bool error;
    } rows[] = {
        {"root, no variable", {"--root"}, nullptr, true, 0, false},
        {"root, empty variable", {"-root"}, "", true, 0, false},
        {"root, decimal variable", {"--root"}, "1234", false, 1234, false},
        {"root, hex variable", {"--root"}, "0x60000a", false, 0x60000A, false},
        {"root, bad variable", {"--root"}, "window", false, 0, true},
        {"window id", {"--window-id", "0x40001"}, nullptr, false, 0x40001, false},
        {"window id over the variable", {"--root", "--window-id=99"}, "1234", false, 99, false},
        {"bad window id", {"--window-id", "nope"}, nullptr, false, 0, true},
    };
    for (const Row& r : rows) {
        // A null env stands for an unset variable, and an empty string for one that is set but
        // empty.
        const THackTarget t = ResolveHackTarget(ReadCommandLineOptions(r.args), r.env);
        EXPECT_EQ(t.RootWindow, r.root) << r.name;
        EXPECT_EQ(t.Error.empty(), !r.error) << r.name;
        EXPECT_EQ(t.Error.find('\n'), std::string::npos) << r.name;
        // Window is compared only where a specific window was chosen; for the root or an error
        // this test does not fix its value.
        if (!r.error && !r.root) {
            EXPECT_EQ(t.Window, r.window) << r.name;
        }
    }
}
