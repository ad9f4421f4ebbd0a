// The per-user store: found through XDG_CONFIG_HOME, keys open without regard to case, the
// default value under "@", and nothing is ever created.
#include "platform/system/Registry.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using vantor::TRegistry;
using vantortest::TempDir;

namespace {

// Points XDG_CONFIG_HOME at a fresh folder for each test; hadOld_ tells an unset variable from one
// set to "", so TearDown puts back exactly what was there.
class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        saved_ = old ? old : "";
        hadOld_ = old != nullptr;
        ::setenv("XDG_CONFIG_HOME", dir_.Folder().c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_)
            ::setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    TempDir dir_;
    std::string saved_;
    bool hadOld_ = false;
};

TEST_F(RegistryTest, StorePathFollowsXdgConfigHome) {
    // Set, the store lies under XDG_CONFIG_HOME; unset, under HOME/.config; with no HOME the
    // second check is skipped.
    EXPECT_EQ(TRegistry::StorePath(), dir_.Folder() + "quorvant/registry.ini");
    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(TRegistry::StorePath(), std::string(home) + "/.config/quorvant/registry.ini");
    }
}

TEST_F(RegistryTest, OpensExistingKeysOnlyAndReadsTheirValues) {
    // The key paths below differ from the sections in case and leading backslash; "@" is the
    // default value, read through the empty name, and "$10" reads as hexadecimal, giving 16.
    dir_.Write("quorvant/registry.ini",
               "[Software\\Quorvant\\VantorPro]\n@=/opt/builder\nCount=$10\n"
               "[Software\\Quorvant\\Empty]\nOther=1\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\software\\QUORVANT\\vantorpro"));
    EXPECT_TRUE(reg.ValueExists(""));
    EXPECT_EQ(reg.ReadString(""), "/opt/builder");
    EXPECT_EQ(reg.ReadInteger("count", 0), 16);
    EXPECT_EQ(reg.ReadString("Missing"), "");

    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Quorvant\\Empty"));
    // A key with no "@" entry has no default value and reads it as "".
    EXPECT_FALSE(reg.ValueExists(""));
    EXPECT_EQ(reg.ReadString(""), "");

    // A failed open leaves no value to be found.
    EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Quorvant\\Nothing"));
    EXPECT_FALSE(reg.ValueExists(""));
}

TEST_F(RegistryTest, AMissingStoreOpensNothingAndCreatesNothing) {
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Quorvant\\VantorPro"));
    // Even the store's folder must not appear after a failed open.
    EXPECT_FALSE(std::filesystem::exists(dir_.Folder() + "quorvant"));
}

}  // namespace
