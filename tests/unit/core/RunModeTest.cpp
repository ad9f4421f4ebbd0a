// The command line of the screen-saver host, row by row, and the static preview choice.
#include "CoreFixture.h"

using namespace vantor;
using vantortest::CoreTest;

namespace {

// Stands in for the foreground-window lookup; its 777 appears as ReturnWindow in the rows that
// record one.
TWindowId FakeForeground() {
    return 777;
}

// After the sign is dropped, the letter picks the mode without regard to case. c gives settings
// from the host, p or "preview" gives preview, and a gives password; any other letter or none
// gives show. p and a need a number in decimal, 0x or $ hex, with 0 if unreadable, and fall back
// to settings without one. Show and c record the foreground window.
TEST(RunMode, ParseCommandLineReadsEveryForm) {
    struct Row {
        std::vector<std::string> args;
        int32_t mode;
        int32_t host;
        TWindowId ret;
    };
    const Row rows[] = {
        {{}, rmSettings, 0, 0},
        {{"/s"}, rmShow, 0, 777},
        {{"/S"}, rmShow, 0, 777},
        {{"-s"}, rmShow, 0, 777},
        {{"/x"}, rmShow, 0, 777},
        {{"s"}, rmShow, 0, 777},  // the first character is dropped whatever it is
        {{"/"}, rmShow, 0, 777},  // a lone switch sign counts as some other letter
        {{""}, rmShow, 0, 777},
        {{"/s", "1234"}, rmShow, 0, 777},
        {{"/c"}, rmSettingsC, 0, 777},
        {{"/c:1234"}, rmSettingsC, 0, 777},
        {{"-C", "99"}, rmSettingsC, 0, 777},
        {{"/p", "1234"}, rmPreview, 1234, 0},
        {{"/P", "0x1A"}, rmPreview, 26, 0},
        {{"/p", "$ff"}, rmPreview, 255, 0},
        {{"/p", "12ab"}, rmPreview, 0, 0},
        {{"/p"}, rmSettings, 0, 0},
        {{"/a", "1234"}, rmPassword, 1234, 0},
        {{"/a", "0"}, rmPassword, 0, 0},
        {{"/a", "x"}, rmPassword, 0, 0},
        {{"/a"}, rmSettings, 0, 0},
        {{"/preview", "5"}, rmPreview, 5, 0},
    };
    for (const Row& r : rows) {
        // ParseCommandLine sets globals, so every row starts them from zero.
        RunMode = 0;
        HostWindow = 0;
        ReturnWindow = 0;
        ParseCommandLine(r.args, FakeForeground);
        const std::string name = r.args.empty() ? "(none)" : r.args[0];
        EXPECT_EQ(RunMode, r.mode) << name;
        EXPECT_EQ(HostWindow, r.host) << name;
        EXPECT_EQ(ReturnWindow, r.ret) << name;
    }
}

// The static preview needs both the switch and an image that can be found. When found,
// Build_StaticImage is replaced by its full path.
TEST_F(CoreTest, StaticPreviewNeedsTheSwitchAndAPictureThatIsFound) {
    dir.Write("Still.jpg", "");
    LocateSettings(dir.Folder() + "Saver");
    Settings.Build_StaticImage = "Still.jpg";
    EXPECT_FALSE(UseStaticPreview());
    Settings.Build_UseStaticPreview = true;
    EXPECT_TRUE(UseStaticPreview());
    EXPECT_EQ(Settings.Build_StaticImage, dir.Folder() + "Still.jpg");  // resolved in place
    Settings.Build_StaticImage = "gone.jpg";
    EXPECT_FALSE(UseStaticPreview());
}

}  // namespace
