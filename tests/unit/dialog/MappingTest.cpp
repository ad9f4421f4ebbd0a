// The dialog's controls against Settings and the settings file: what each value shows, what
// "&OK" writes back (also for values no control can show), which boxes are usable, that
// "&Cancel" writes nothing, and that a save that cannot be done keeps the file and says so.
#include "DialogTestSupport.h"

#include "dialog/ColorBox.h"
#include "dialog/MessagePanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

using namespace vantor;
using namespace vantortest;

namespace {

// Which button of a three-button group is checked: 0, 1, 2, or -1 for none (more than one
// checked counts as -2).
int CheckedIndex(std::initializer_list<QRadioButton*> group) {
    int found = -1, i = 0;
    for (QRadioButton* button : group) {
        if (button->isChecked()) found = found == -1 ? i : -2;
        ++i;
    }
    return found;
}

struct RadioCase {
    int stored;  // the value in the file
    int shown;   // the checked button, -1 none
    int click;   // the button the user picks, -1 none
    int saved;   // the value after "&OK"
};

}  // namespace

TEST_F(DialogTest, ImageSizeButtonsShowAndSaveTheValue) {
    const RadioCase cases[] = {
        {0, 0, -1, 0},      {1, 1, -1, 1}, {2, 2, -1, 2}, {7, -1, -1, 7},
        {255, -1, -1, 255}, {7, -1, 2, 2}, {1, 1, 0, 0},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ImageSize " << c.stored << " click " << c.click);
        auto& f = Open("[Set]\nImageSize=" + std::to_string(c.stored) + "\n");
        const auto group = {f.OptimizationRadio, f.OriginalRadio, f.StretchRadio};
        EXPECT_EQ(CheckedIndex(group), c.shown);
        if (c.click >= 0) std::data(group)[c.click]->click();
        f._BtnOK->click();
        EXPECT_EQ(Saved("ImageSize"), std::to_string(c.saved));
    }
}

TEST_F(DialogTest, ImageSequenceButtonsShowAndSaveTheValue) {
    // Saving tests "In Order", then "Shuffle", else writes 2: no button checked also gives 2.
    const RadioCase cases[] = {
        {0, 0, -1, 0}, {1, 1, -1, 1}, {2, 2, -1, 2}, {5, -1, -1, 2}, {5, -1, 1, 1}, {2, 2, 0, 0},
    };
    for (const RadioCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ImageSequence " << c.stored << " click " << c.click);
        auto& f = Open("[Set]\nImageSequence=" + std::to_string(c.stored) + "\n");
        const auto group = {f.NormalizeRadio, f.RandomizeRadio, f.IntelliRadio};
        EXPECT_EQ(CheckedIndex(group), c.shown);
        if (c.click >= 0) std::data(group)[c.click]->click();
        f._BtnOK->click();
        EXPECT_EQ(Saved("ImageSequence"), std::to_string(c.saved));
    }
}

TEST_F(DialogTest, ColourAndNumbersComeBackUnchangedOrWithinRange) {
    struct Case {
        const char* color;
        const char* interval;
        const char* speed;
        const char* savedInterval;
        const char* savedSpeed;
    };
    // A colour outside the named list (also one with high bits) is kept whole; a number outside
    // its spin box's range is shown, and saved, at the nearest end of the range.
    const Case cases[] = {
        {"255", "7", "2", "7", "2"},
        {"1234567", "1000", "5", "1000", "5"},
        {"-16777201", "0", "0", "1", "1"},
        {"0", "5000", "9", "1000", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        auto& f = Open(std::string("[Set]\nBackgroundColor=") + c.color +
                       "\nImageInterval=" + c.interval + "\nEffectSpeed2=" + c.speed + "\n");
        EXPECT_EQ(f.IntervalEdit->value(), std::stoi(c.savedInterval));
        EXPECT_EQ(f.SpeedEdit->value(), std::stoi(c.savedSpeed));
        f._BtnOK->click();
        EXPECT_EQ(Saved("BackgroundColor"), c.color);
        EXPECT_EQ(Saved("ImageInterval"), c.savedInterval);
        EXPECT_EQ(Saved("EffectSpeed2"), c.savedSpeed);
    }
    auto& f = Open("[Set]\nBackgroundColor=1234567\n");
    EXPECT_EQ(f.BackcolorCb->currentIndex(), f.BackcolorCb->CustomIndex());
    f.BackcolorCb->setCurrentIndex(f.BackcolorCb->findText("Red"));
    f._BtnOK->click();
    EXPECT_EQ(Saved("BackgroundColor"), "255");
}

TEST_F(DialogTest, MusicAndCaptionBoxesAreUsableOnlyWithSomethingToPlayOrShow) {
    struct Case {
        bool music;            // MusicList has an entry
        const char* settings;  // PlayMusic, Position, ForceHide
        bool musicEnabled, musicChecked, captionEnabled, captionChecked;
        const char* savedPlay;
        const char* savedHide;
    };
    const Case cases[] = {
        {true, "PlayMusic=1\n[Caption]\nPosition=3\nForceHide=0\n", true, true, true, true, "1",
         "0"},
        {true, "PlayMusic=0\n[Caption]\nPosition=5\nForceHide=1\n", true, false, true, false, "0",
         "1"},
        // Nothing to play and no caption place: greyed, unchecked, and saved as such.
        {false, "PlayMusic=1\n[Caption]\nPosition=0\nForceHide=0\n", false, false, false, false,
         "0", "1"},
        {false, "PlayMusic=1\n[Caption]\nPosition=9\nForceHide=0\n", false, false, false, false,
         "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        auto& f = Open(std::string("[Set]\n") + c.settings, [&] {
            if (c.music) Settings.MusicList = {dir.Folder() + "song.mp3"};
        });
        EXPECT_EQ(f.PlayMusicCheck->isEnabled(), c.musicEnabled);
        EXPECT_EQ(f.PlayMusicCheck->isChecked(), c.musicChecked);
        EXPECT_EQ(f.CaptionCheck->isEnabled(), c.captionEnabled);
        EXPECT_EQ(f.CaptionCheck->isChecked(), c.captionChecked);
        f._BtnOK->click();
        EXPECT_EQ(Saved("PlayMusic"), c.savedPlay);
        EXPECT_EQ(Saved("ForceHide", "Caption"), c.savedHide);
    }
    auto& f = Open("[Set]\nPlayMusic=1\n[Caption]\nPosition=2\nForceHide=0\n",
                   [&] { Settings.MusicList = {dir.Folder() + "song.mp3"}; });
    f.PlayMusicCheck->click();
    f.CaptionCheck->click();
    f._BtnOK->click();
    EXPECT_EQ(Saved("PlayMusic"), "0");
    EXPECT_EQ(Saved("ForceHide", "Caption"), "1");
}

TEST_F(DialogTest, CursorOrEscRuleGreysTheThreeEventBoxesWhichKeepTheirState) {
    auto& f = Open("[Set]\nMouseMove=1\nMousePress=0\nKeyboardPress=1\nOnlyEscKeyExit=1\n");
    const auto events = {f.MouseMoveCheck, f.MousePressCheck, f.KeyboardCheck};
    for (QCheckBox* box : events) EXPECT_FALSE(box->isEnabled()) << box->text().toStdString();

    f.ShowCursorCheck->click();  // both on
    f.EscKeyCheck->click();      // cursor only: still greyed
    for (QCheckBox* box : events) EXPECT_FALSE(box->isEnabled());
    f.ShowCursorCheck->click();  // neither: usable again
    for (QCheckBox* box : events) EXPECT_TRUE(box->isEnabled());
    f.MousePressCheck->click();
    f.EscKeyCheck->click();  // greyed again, with the state just chosen
    EXPECT_FALSE(f.MousePressCheck->isEnabled());
    EXPECT_TRUE(f.MousePressCheck->isChecked());

    f._BtnOK->click();
    EXPECT_EQ(Saved("MouseMove"), "1");
    EXPECT_EQ(Saved("MousePress"), "1");
    EXPECT_EQ(Saved("KeyboardPress"), "1");
    EXPECT_EQ(Saved("ShowCursor"), "0");
    EXPECT_EQ(Saved("OnlyEscKeyExit"), "1");
}

TEST_F(DialogTest, OkRewritesTheFileAndCloses_CancelLeavesFileAndSettingsAlone) {
    const std::string text =
        "; the builder's file\n[Set]\nImageInterval=5\nCustomKey=kept\nuseeffects=5,6,\n"
        "[Pictures]\n/pictures/=1\n";
    {
        auto& f = Open(text);
        EXPECT_EQ(f.focusWidget(), f.Button1);
        f.IntervalEdit->setValue(42);
        f.KeyboardCheck->click();
        f.Button1->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(FileText(), text);
        EXPECT_EQ(Settings.ImageInterval, 5);
        EXPECT_TRUE(Settings.KeyboardPress);
    }
    {
        auto& f = Open(text);
        f.IntervalEdit->setValue(42);
        f.KeyboardCheck->click();
        f.close();  // the window's close button
        EXPECT_EQ(FileText(), text);
    }
    auto& f = Open(text);
    f.IntervalEdit->setValue(42);
    f.KeyboardCheck->click();
    f._BtnOK->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(Saved("ImageInterval"), "42");
    EXPECT_EQ(Saved("KeyboardPress"), "0");
    EXPECT_EQ(Saved("CustomKey"), "kept");
    EXPECT_EQ(Saved("useeffects"), "5,6,");
    EXPECT_EQ(Saved("/pictures/", "Pictures"), "1");
    EXPECT_EQ(FileText().rfind("; the builder's file\n", 0), 0u);
}

namespace {

// Runs as an unprivileged user while it lives when the tests run as root, so that file
// permissions apply; restores the effective user on every way out.
class Unprivileged {
  public:
    Unprivileged() : wasRoot_(::geteuid() == 0) {
        if (wasRoot_) ok_ = ::seteuid(65534) == 0;
    }
    ~Unprivileged() {
        if (wasRoot_ && ok_) (void)!::seteuid(0);
    }
    bool Ok() const { return !wasRoot_ || ok_; }

  private:
    bool wasRoot_;
    bool ok_ = false;
};

}  // namespace

TEST_F(DialogTest, AProgramFileThatCannotBeWrittenIsSavedAsTheUsersOwn) {
    // The program's folder or file is read-only for the user (as in an installed package): OK
    // writes the user's own file, creating its folder, and leaves the program's file alone.
    struct Case {
        const char* what;
        mode_t folder;
        mode_t file;
    };
    const Case cases[] = {
        {"read-only settings file", 0777, 0444},
        {"read-only folder", 0555, 0666},
    };
    const std::string text = "; the builder's\n[Set]\nImageInterval=5\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir.Folder() + "config");
        std::filesystem::create_directories(dir.Folder() + "config");
        ASSERT_EQ(::chmod((dir.Folder() + "config").c_str(), 0777), 0);
        auto& f = Open(text);
        const std::string programFile = SettingsFileName;
        f.IntervalEdit->setValue(9);
        ASSERT_EQ(::chmod(programFile.c_str(), c.file), 0);
        ASSERT_EQ(::chmod(dir.Folder().c_str(), c.folder), 0);
        {
            Unprivileged user;
            ASSERT_TRUE(user.Ok());
            f._BtnOK->click();
        }
        ::chmod(dir.Folder().c_str(), 0700);
        ::chmod(programFile.c_str(), 0644);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(ReadFile(programFile), text);
        EXPECT_EQ(SettingsFileName, PerUserSettingsFileName);
        EXPECT_EQ(SettingsFileName, dir.Folder() + "config/vantorscreen/Saver.002");
        EXPECT_EQ(Saved("ImageInterval"), "9");
        EXPECT_EQ(FileText().rfind("; the builder's", 0), 0u);
    }
}

TEST_F(DialogTest, SaveThatCannotBeDoneKeepsTheFileAndTheDialogAndSaysWhy) {
    // The user's own file is the only place left, and it cannot be made.
    struct Case {
        const char* what;
        std::function<void(const std::string&config)> spoil, mend;
        const char* says;
    };
    const Case cases[] = {
        {"the user's folder is a file",
         [](const std::string& config) { std::ofstream(config + "vantorscreen") << "x"; },
         [](const std::string& config) { std::filesystem::remove(config + "vantorscreen"); },
         "is not a folder"},
        {"the configuration folder is read-only",
         [](const std::string& config) { ::chmod(config.c_str(), 0555); },
         [](const std::string& config) { ::chmod(config.c_str(), 0777); }, "Permission denied"},
    };
    const std::string text = "[Set]\nImageInterval=5\n";
    const std::string config = dir.Folder() + "config/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(config);
        std::filesystem::create_directories(config);
        ::chmod(config.c_str(), 0777);
        auto& f = Open(text);
        const std::string programFile = SettingsFileName;
        f.IntervalEdit->setValue(9);
        ASSERT_EQ(::chmod(dir.Folder().c_str(), 0555), 0);  // the program's folder: read-only
        c.spoil(config);
        {
            Unprivileged user;
            ASSERT_TRUE(user.Ok());
            f._BtnOK->click();
        }
        EXPECT_EQ(ReadFile(programFile), text);
        EXPECT_TRUE(f.isVisible());
        ASSERT_NE(f.SaveErrorPanel, nullptr);
        EXPECT_TRUE(f.SaveErrorPanel->isVisible());
        EXPECT_TRUE(f.SaveErrorPanel->Text().contains(QLatin1String(c.says)))
            << f.SaveErrorPanel->Text().toStdString();
        EXPECT_FALSE(f._BtnOK->isEnabled());
        f.reject();  // Esc closes the message, not the dialog
        EXPECT_FALSE(f.SaveErrorPanel->isVisible());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f._BtnOK->isEnabled());

        c.mend(config);
        {
            Unprivileged user;
            f._BtnOK->click();  // the cause gone, the same dialog saves
        }
        ::chmod(dir.Folder().c_str(), 0700);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(SettingsFileName, config + "vantorscreen/Saver.002");
        EXPECT_EQ(Saved("ImageInterval"), "9");
    }
}

TEST_F(DialogTest, SaysWhenOkSavesTheUsersOwnFile) {
    auto& present = Open("[Set]\n");
    EXPECT_TRUE(present.SaveTargetLabel->isHidden());
    auto& missing = Open("[Set]\n", [] { std::filesystem::remove(SettingsFileName); });
    EXPECT_FALSE(missing.SaveTargetLabel->isHidden());
    EXPECT_TRUE(missing.SaveTargetLabel->toolTip().contains(
        QString::fromStdString(dir.Folder() + "config/vantorscreen/Saver.002")))
        << missing.SaveTargetLabel->toolTip().toStdString();
    EXPECT_TRUE(missing.SaveTargetLabel->text().contains(QLatin1String("your own settings file")));
}
