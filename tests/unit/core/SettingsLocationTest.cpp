// Which settings file a saver reads (--settings, else the user's own file when it exists, else
// the one beside the program), where the dialog's save goes, and saves that cannot be made:
// the old file stays whole. (A program file the user cannot write is the dialog tests' case:
// they can drop root's rights for the save.)
#include "CoreFixture.h"

#include <sys/stat.h>

#include <filesystem>

using namespace vantor;
using vantortest::CoreTest;
using vantortest::ReadFile;

namespace {

class SettingsLocation : public CoreTest {
  protected:
    std::string PerUser() const { return dir.Folder() + "config/vantorscreen/Saver.002"; }
    std::string Beside() const { return dir.Folder() + "bin/Saver.002"; }
    void Locate(const std::string& commandLineFile = "") {
        SettingsStore.reset();
        LocateSettings(dir.Folder() + "bin/Saver", commandLineFile);
        LoadSettings();
    }
};

TEST_F(SettingsLocation, TheFirstThatAppliesIsRead) {
    struct Row {
        const char* name;
        bool beside, perUser;
        std::string commandLine;  // relative to the temporary folder; "" for none
        TSettingsSource source;
        int32_t interval;  // each file has its own
    } rows[] = {
        {"nothing at all", false, false, "", TSettingsSource::BesideProgram, 3},
        {"beside only", true, false, "", TSettingsSource::BesideProgram, 11},
        {"the user's own wins", true, true, "", TSettingsSource::PerUser, 22},
        {"--settings wins", true, true, "other.002", TSettingsSource::CommandLine, 33},
        {"--settings missing: defaults", true, true, "missing.002", TSettingsSource::CommandLine,
         3},
    };
    for (const Row& r : rows) {
        std::filesystem::remove_all(dir.Folder() + "bin");
        std::filesystem::remove_all(dir.Folder() + "config");
        if (r.beside) dir.Write("bin/Saver.002", "[Set]\nImageInterval=11\n");
        if (r.perUser) dir.Write("config/vantorscreen/Saver.002", "[Set]\nImageInterval=22\n");
        dir.Write("other.002", "[Set]\nImageInterval=33\n");
        Locate(r.commandLine.empty() ? "" : dir.Folder() + r.commandLine);
        EXPECT_EQ(SettingsSource, r.source) << r.name;
        EXPECT_EQ(Settings.ImageInterval, r.interval) << r.name;
        EXPECT_EQ(PerUserSettingsFileName, PerUser()) << r.name;
        EXPECT_FALSE(SettingsSourceText().empty()) << r.name;
    }
    Locate(dir.Folder() + "missing.002");
    EXPECT_NE(SettingsSourceText().find("missing"), std::string::npos) << SettingsSourceText();
}

TEST_F(SettingsLocation, ARelativeSettingsFileIsTakenFromTheCurrentFolder) {
    dir.Write("here/mine.002", "[Set]\nImageInterval=44\n");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Folder() + "here");
    Locate("mine.002");
    std::filesystem::current_path(old);
    EXPECT_EQ(SettingsFileName, dir.Folder() + "here/mine.002");
    EXPECT_EQ(Settings.ImageInterval, 44);
}

TEST_F(SettingsLocation, SavesGoToTheFileReadOrElseTheUsersOwn) {
    // Missing beside the program: the user's own file is created, its folder owner-only.
    Locate();
    EXPECT_EQ(SaveTargetFileName(), PerUser());
    Settings.ImageInterval = 7;
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile(PerUser()).find("ImageInterval=7"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Beside()));
    struct stat st {};
    ASSERT_EQ(::stat((dir.Folder() + "config/vantorscreen").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(SettingsFileName, PerUser());
    EXPECT_EQ(SettingsSource, TSettingsSource::PerUser);

    // Next time the user's own file is read, and saved in place; the program's stays unmade.
    Locate();
    EXPECT_EQ(Settings.ImageInterval, 7);
    EXPECT_EQ(SaveTargetFileName(), PerUser());

    // A writable file beside the program is saved in place, keeping its lines.
    std::filesystem::remove_all(dir.Folder() + "config");
    dir.Write("bin/Saver.002", "; mine\n[Pictures]\n/a/=1\n");
    Locate();
    EXPECT_EQ(SaveTargetFileName(), Beside());
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadFile(Beside()).rfind("; mine\n", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(PerUser()));

    // A missing --settings file is created where it was named, whatever else exists.
    Locate(dir.Folder() + "named/new.002");
    std::filesystem::create_directories(dir.Folder() + "named");
    EXPECT_EQ(SaveTargetFileName(), dir.Folder() + "named/new.002");
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile(dir.Folder() + "named/new.002").find("ImageInterval=3"), std::string::npos);
}

TEST_F(SettingsLocation, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    // The user's folder is a file: nothing is written anywhere.
    dir.Write("config/vantorscreen", "not a folder");
    Locate();
    std::string error;
    EXPECT_FALSE(SaveSettings(&error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(dir.Folder() + "config/vantorscreen"), "not a folder");

    // A --settings file in a folder that does not exist: refused, nothing made.
    Locate(dir.Folder() + "nowhere/x.002");
    error.clear();
    EXPECT_FALSE(SaveSettings(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Folder() + "nowhere"));
}

}  // namespace
