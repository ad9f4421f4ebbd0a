// Password check and running flag: the store value decides whether the pointer is shown for a
// check; every path lets the show end.
#include "show/SaverPassword.h"

#include "show/PointerCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using namespace vantor;

namespace {

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vantor-store-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        fs::create_directories(dir_ + "/quorvant");
        TPointerCounter::Reset();
        TPointerCounter::SetApply([this](bool visible) { applied_.push_back(visible); });
    }
    void TearDown() override {
        TPointerCounter::Reset();
        if (old_.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        fs::remove_all(dir_);
    }
    void WriteStore(const std::string& text) {
        std::ofstream(dir_ + "/quorvant/registry.ini") << text;
    }

    std::string dir_, old_;
    std::vector<bool> applied_;
};

}  // namespace

TEST_F(StoreFixture, NoStoreNoValueOrZeroEndsWithoutTouchingThePointer) {
    for (const char* store : {"", "[Control Panel\\desktop]\nOther=1\n",
                              "[Control Panel\\desktop]\nScreenSaveUsePassword=0\n",
                              "[Control Panel\\desktop]\nScreenSaveUsePassword=yes\n"}) {
        WriteStore(store);
        EXPECT_FALSE(PasswordRequested()) << store;
        EXPECT_TRUE(VerifyScreenSaverPassword(0, true)) << store;
    }
    EXPECT_TRUE(applied_.empty());
}

TEST_F(StoreFixture, RequestedPasswordShowsThePointerForTheCheckAndHidesItAgain) {
    WriteStore("[control panel\\Desktop]\nscreensaveusepassword=1\n");
    EXPECT_TRUE(PasswordRequested());
    TPointerCounter::ShowCursor(false);  // as during a show
    EXPECT_TRUE(VerifyScreenSaverPassword(0, true));
    EXPECT_EQ(TPointerCounter::Counter(), -1);
    EXPECT_EQ(applied_, (std::vector<bool>{false, true, false}));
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
