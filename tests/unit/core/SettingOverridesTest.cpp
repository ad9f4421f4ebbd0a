// The command line's overrides put into Settings after the file is read: numbers replace the
// file's values, paths replace whole lists (a folder expands as in the file, a missing path is
// dropped with its reason), and what is not given stays as the file says.
#include "CoreFixture.h"

#include <filesystem>

using namespace vantor;
using vantortest::CoreTest;

namespace {

const char* const FileText =
    "[Set]\nImageInterval=8\nEffectSpeed2=2\nImageSequence=1\nImageSize=1\nPlayMusic=0\n"
    "[Pictures]\n%F/file/a.jpg=1\n[Music]\n%F/file/m.mp3=1\n";

class Overrides : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        for (const char* name : {"file/a.jpg", "file/m.mp3", "cli/b.jpg", "cli/c.gif", "cli/a.bmp",
                                 "one.jpg", "tune.mp3"})
            dir.Write(name, "x");
        std::string text = FileText;
        for (size_t at; (at = text.find("%F")) != std::string::npos;)
            text.replace(at, 2, dir.Folder().substr(0, dir.Folder().size() - 1));
        dir.Write("bin/Saver.002", text);
    }
    std::vector<TDroppedItem> Start(const TSettingOverrides& overrides) {
        SettingsStore.reset();
        std::vector<TDroppedItem> dropped;
        StartUp(dir.Folder() + "bin/Saver", overrides, &dropped);
        return dropped;
    }
};

TEST_F(Overrides, NothingGivenLeavesTheFilesValues) {
    EXPECT_TRUE(Start({}).empty());
    EXPECT_EQ(Settings.ImageInterval, 8);
    EXPECT_EQ(Settings.EffectSpeed2, 2);
    EXPECT_EQ(Settings.ImageSize, 1);
    EXPECT_FALSE(Settings.PlayMusic);
    EXPECT_EQ(Settings.PictureList, TMediaList{dir.Folder() + "file/a.jpg"});
}

TEST_F(Overrides, ValuesAndListsReplaceTheFiles) {
    TSettingOverrides o;
    o.Interval = 30;
    o.Speed = 5;
    o.Order = 0;
    o.Fit = 2;
    o.Pictures = {dir.Folder() + "cli", dir.Folder() + "one.jpg", dir.Folder() + "gone.jpg"};
    o.Music = {dir.Folder() + "tune.mp3"};
    const std::vector<TDroppedItem> dropped = Start(o);
    EXPECT_EQ(Settings.ImageInterval, 30);
    EXPECT_EQ(Settings.EffectSpeed2, 5);
    EXPECT_EQ(Settings.ImageSequence, 0);
    EXPECT_EQ(Settings.ImageSize, 2);
    // The folder (named without its "/") gives .jpg, then .gif, then .bmp; the file's own
    // list is gone.
    const std::string cli = dir.Folder() + "cli/";
    EXPECT_EQ(Settings.PictureList,
              (TMediaList{cli + "b.jpg", cli + "c.gif", cli + "a.bmp", dir.Folder() + "one.jpg"}));
    EXPECT_EQ(Settings.MusicList, TMediaList{dir.Folder() + "tune.mp3"});
    EXPECT_TRUE(Settings.PlayMusic);  // naming music plays it
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].section, "--pictures");
    EXPECT_EQ(dropped[0].reason, "not found");
}

TEST_F(Overrides, RelativePathsAreTakenFromTheCurrentFolderAndNoMusicSilences) {
    TSettingOverrides o;
    o.Pictures = {"one.jpg"};
    o.NoMusic = true;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Folder());
    Start(o);
    std::filesystem::current_path(old);
    EXPECT_EQ(Settings.PictureList, TMediaList{dir.Folder() + "one.jpg"});
    EXPECT_FALSE(Settings.PlayMusic);
    EXPECT_EQ(Settings.MusicList, TMediaList{dir.Folder() + "file/m.mp3"});  // the file's
}

TEST_F(Overrides, ShuffledOnceMeansTheOverridingList) {
    TSettingOverrides o;
    o.Order = 2;
    o.Pictures = {dir.Folder() + "cli/"};
    Start(o);
    TMediaList sorted = Settings.PictureList;
    std::sort(sorted.begin(), sorted.end());
    const std::string cli = dir.Folder() + "cli/";
    EXPECT_EQ(sorted, (TMediaList{cli + "a.bmp", cli + "b.jpg", cli + "c.gif"}));
}

}  // namespace
