// The user's log: silent unless VANTOR_LOG names a destination, then one whole line per event,
// appended; and the settings reader's line for a value that fell back to its default.
#include "platform/system/Log.h"

#include "platform/system/IniFile.h"
#include "unit/system/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <vector>

namespace vantor {
namespace {

using vantortest::ReadFile;
using vantortest::TempDir;

// Splits with getline, so a last line without a newline still counts and a trailing newline adds
// no empty entry; the line counts below rely on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class LogTest : public ::testing::Test {
  protected:
    // Unsets VANTOR_LOG and reopens, so each test starts with the log silent whatever the last one
    // set.
    void TearDown() override {
        unsetenv("VANTOR_LOG");
        TLog::Reopen();
    }
    // Each change of VANTOR_LOG is followed by Reopen, so the new destination is in place before
    // the next Write.
    void LogTo(const std::string& value) {
        setenv("VANTOR_LOG", value.c_str(), 1);
        TLog::Reopen();
    }
    TempDir dir;
};

TEST_F(LogTest, SilentUnlessADestinationIsNamed) {
    const std::string unwritable = dir.Folder() + "no/such/folder/log.txt";
    // An empty value and a path inside a folder that does not exist must both leave the log off;
    // the second case also shows that a failed open does not fall back to printing on stderr.
    for (const std::string& value : {std::string(), unwritable}) {
        LogTo(value);
        EXPECT_FALSE(TLog::On()) << "VANTOR_LOG=" << value;
        testing::internal::CaptureStderr();
        TLog::Write("nobody hears this");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "VANTOR_LOG=" << value;
    }
    unsetenv("VANTOR_LOG");
    TLog::Reopen();
    EXPECT_FALSE(TLog::On());
}

TEST_F(LogTest, EachEventIsOneLineAppendedToTheFile) {
    // The file starts with one line of its own, so finding three lines afterwards shows the log
    // appends instead of truncating.
    const std::string file = dir.Write("log.txt", "an earlier line\n");
    LogTo(file);
    EXPECT_TRUE(TLog::On());
    TLog::Write("picture skipped: /p/a.jpg: not a JPEG file");
    TLog::Write("two\nlines");
    const std::vector<std::string> lines = Lines(ReadFile(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "an earlier line");
    // Every line starts with a run of non-spaces, a bracketed number and a clock time to the
    // millisecond, then a space before the message.
    const std::regex prefix(R"(^\S+\[\d+\] \d\d:\d\d:\d\d\.\d\d\d )");
    EXPECT_TRUE(std::regex_search(lines[1], prefix)) << lines[1];
    EXPECT_NE(lines[1].find(" picture skipped: /p/a.jpg: not a JPEG file"), std::string::npos);
    // The newline inside "two\nlines" comes out as a space, which keeps the event on one line.
    EXPECT_NE(lines[2].find(" two lines"), std::string::npos) << lines[2];

    // Switching to "stderr" sends the next line to the terminal; the file stays at its three
    // lines.
    LogTo("stderr");
    testing::internal::CaptureStderr();
    TLog::Write("to the terminal");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(" to the terminal\n"), std::string::npos) << err;
    EXPECT_EQ(Lines(ReadFile(file)).size(), 3u);
}

TEST_F(LogTest, ASettingThatIsNotANumberIsLoggedWithTheDefaultUsed) {
    const std::string file = dir.Folder() + "log.txt";
    LogTo(file);
    // Four keys: a non-number, a number, an empty value and one that is missing; only the first
    // may log, which the count of one line below checks.
    const TIniFile ini = TIniFile::FromText("/s/Sea.002", "[Set]\nImageInterval=soon\nA=5\nB=\n");
    EXPECT_EQ(ini.ReadInteger("Set", "ImageInterval", 4), 4);
    EXPECT_EQ(ini.ReadInteger("Set", "A", 4), 5);
    EXPECT_EQ(ini.ReadInteger("Set", "B", 4), 4);        // empty: the default, quietly
    EXPECT_EQ(ini.ReadInteger("Set", "Missing", 4), 4);  // missing: the default, quietly
    const std::vector<std::string> lines = Lines(ReadFile(file));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("settings: /s/Sea.002: [Set] ImageInterval=soon is not a number; "
                            "the default 4 is used"),
              std::string::npos)
        << lines[0];
}

}  // namespace
}  // namespace vantor
