// Locating, reading and saving the settings file: defaults, conversions and special rules of
// each key, the base folder from the per-user store, and a save that writes its fixed order and
// leaves every foreign line as it was.
#include "CoreFixture.h"

#include <sstream>

using namespace vantor;
using vantortest::CoreTest;
using vantortest::FieldText;
using vantortest::ReadFile;

namespace {

// LocateSettings points at a program named Other that has no settings file beside it, so
// LoadSettings leaves every field at its built-in default. FieldText turns a field into text,
// which lets one table check fields of any type.
TEST_F(CoreTest, NoSettingsFileGivesEveryDefault) {
    LocateSettings(dir.Folder() + "Other");
    LoadSettings();
    const std::pair<const char*, const char*> rows[] = {
        {"ImageInterval", "3"},
        {"EffectSpeed2", "3"},
        {"ImageSequence", "1"},
        {"ImageSize", "0"},
        {"PlayMusic", "1"},
        {"LoopMusic", "1"},
        {"RandomMusic", "0"},
        {"MousePress", "1"},
        {"KeyboardPress", "1"},
        {"MouseMove", "0"},
        {"FontName", "MS Sans Serif"},
        {"FontSize", "9"},
        {"FontColor", "16777215"},
        {"X", "10"},
        {"Y", "10"},
        {"ScrName", "Screensaver Setting"},
        {"Back_Mode_UseColor", "1"},
        {"Back_Image_UseTiled", "1"},
        {"ImageSameMonitor", "1"},
        {"FlashQuality", "1"},
        {"FlashStopTime", "10"},
        {"FlashDownloadTime", "20"},
        {"FlashPreview", "1"},
        {"VideoShowStatus", "1"},
        {"WebImage", "1"},
        {"WebOffline", "0"},
        {"WebInterval", "10"},
        {"WebMaxInterval", "15"},
        {"Build_BannerImage", "2vantorbanner.jpg"},
        {"Back_Image_Filename", ""},
        {"Position", "0"},
    };
    // Each row streams its field name on failure, so a wrong default names its key.
    for (const auto& [field, value] : rows) EXPECT_EQ(FieldText(field), value) << field;
    // The background folder default is built from BaseFolder, so it follows whichever base folder
    // was located.
    EXPECT_EQ(Settings.Back_Image_Path, BaseFolder + "background/");
    // The default effect set has 105 members. The loops below spot-check styles left out of it and
    // styles in it. Style 0 and style 151 are the two ends of the range that useeffects accepts,
    // and both are outside the default set.
    EXPECT_EQ(Settings.DefaultEffects.count(), 105u);
    for (int style : {1,  2,  3,  4,  9,   10,  13,  18,  21,  26,  27, 30, 35,
                      42, 47, 52, 56, 119, 122, 136, 141, 145, 150, 0,  151})
        EXPECT_FALSE(Settings.DefaultEffects.test(style)) << style;
    for (int style : {5, 59, 144, 143, 100, 11}) EXPECT_TRUE(Settings.DefaultEffects.test(style));
    // No [Pictures] section gives an empty picture list.
    EXPECT_TRUE(Settings.PictureList.empty());
}

// Each row loads a one-line file and checks one field. Numbers take 0x and $ hex. An unreadable
// number or boolean keeps the field's default: MouseMove=yes stays 0 and KeyboardPress=yes stays
// 1. Any other number is true for a boolean. Byte fields wrap, so 258 becomes 2 and -1 becomes
// 255. Section and key names match case-insensitively. Position keeps 5 but turns 9, 261 and -3
// into 0, so its check is made on the whole number, not its low byte.
TEST_F(CoreTest, ReadsEachKeyWithItsConversionAndRules) {
    struct Row {
        const char* section;
        const char* line;
        const char* field;
        const char* expected;
    };
    const Row rows[] = {
        {"Set", "ImageInterval=0x10", "ImageInterval", "16"},
        {"Set", "ImageInterval=$1F", "ImageInterval", "31"},
        {"Set", "ImageInterval=ten", "ImageInterval", "3"},
        {"Set", "ImageSize=258", "ImageSize", "2"},  // a byte keeps the low 8 bits
        {"Set", "ImageSequence=-1", "ImageSequence", "255"},
        {"Set", "PlayMusic=0", "PlayMusic", "0"},
        {"Set", "MouseMove=2", "MouseMove", "1"},
        {"Set", "MouseMove=yes", "MouseMove", "0"},
        {"Set", "KeyboardPress=yes", "KeyboardPress", "1"},
        {"Set", "BackgroundColor=$FF0000", "BackgroundColor", "16711680"},
        {"Set", "BackgroundColor=blue", "BackgroundColor", "0"},
        {"SET", "scrname=My Saver", "ScrName", "My Saver"},
        {"Caption", "Position=9", "Position", "0"},
        {"Caption", "Position=5", "Position", "5"},
        {"Caption", "Position=261", "Position", "0"},
        {"Caption", "Position=-3", "Position", "0"},
        {"caption", "FontColor=255", "FontColor", "255"},
        {"Set", "Back_Image_Filename=D:\\bg.jpg", "Back_Image_Filename", "D:\\bg.jpg"},
        {"Set", "Back_Image_Filename=/srv/bg.jpg", "Back_Image_Filename", "/srv/bg.jpg"},
        {"Set", "Back_Image_Path=/srv/bgs/", "Back_Image_Path", "/srv/bgs/"},
        {"Set", "Build_StaticImage=still.jpg", "Build_StaticImage", "still.jpg"},
        {"Caption", "ImageInterval=9", "ImageInterval", "3"},  // wrong section: not read
    };
    for (const Row& r : rows) {
        // Each row starts from freshly constructed Settings, so a key a row does not set is
        // compared against its default.
        Settings = TSaverSetting();
        Load(std::string("[") + r.section + "]\n" + r.line + "\n");
        EXPECT_EQ(FieldText(r.field), r.expected) << r.line;
    }
    // A relative background file name is joined to BaseFolder, while the drive-letter and
    // leading-slash forms above are kept as written. MediaPlayerMp3 sets the global
    // UseMediaPlayerForMp3 rather than a Settings field.
    Load("[Set]\nBack_Image_Filename=bg.jpg\nMediaPlayerMp3=1\n");
    EXPECT_EQ(Settings.Back_Image_Filename, BaseFolder + "bg.jpg");
    EXPECT_TRUE(UseMediaPlayerForMp3);
}

// Only items closed by a comma count, so the 6 in "5,6" is dropped. A leading space is allowed but
// a trailing one is not: " 7" counts and "8 " does not. $ and 0x hex are read. Only numbers from 0
// to 151 become members, so words, 200, -1 and 152 are dropped. An empty value gives an empty set.
TEST_F(CoreTest, ReadsTheEffectListIntoASet) {
    struct Row {
        const char* text;  // nullptr: no useeffects key
        std::vector<int> members;
    };
    const Row rows[] = {
        {"useeffects=5,6", {5}},
        {"useeffects=,,word,200,-1,151,", {151}},
        {"useeffects=", {}},
        {"USEEFFECTS=0,1,150,151,152,", {0, 1, 150, 151}},
        {"useeffects= 7,8 ,$A,0x0B,", {7, 10, 11}},
    };
    for (const Row& r : rows) {
        Load(std::string("[SET]\n") + r.text + "\n");
        EXPECT_EQ(EffectSetMembers(Settings.DefaultEffects), r.members) << r.text;
    }
    // A file with no useeffects key gives the parsed built-in default list, unlike the empty value
    // above.
    Load("[Set]\nImageSize=1\n");
    EXPECT_EQ(Settings.DefaultEffects, ParseEffectSet(DefaultEffectList));
}

// The settings file name is the program path with its last extension replaced by .002. Only the
// last dot counts, so Sea.Waves keeps its inner dot.
TEST_F(CoreTest, LocatesTheFilesBesideTheProgram) {
    LocateSettings("/srv/savers/Sea.Waves.scr");
    EXPECT_EQ(ProgramFolder, "/srv/savers/");
    EXPECT_EQ(SaverBaseName, "Sea.Waves");
    EXPECT_EQ(SettingsFileName, "/srv/savers/Sea.Waves.002");
    // The store that LocateSettings opens is bound to that same file.
    EXPECT_EQ(SettingsStore->FileName(), SettingsFileName);
    // The short-looking name is kept as given, so the base name is SEAWAV~1.
    LocateSettings("/srv/savers/SEAWAV~1.SCR");  // no short names here: used as it stands
    EXPECT_EQ(SaverBaseName, "SEAWAV~1");
}

// The base folder is the default value (@) in the per-user store. The Saver key is tried before
// the VantorPro key, and key names match case-insensitively. A trailing slash is added, so "ab"
// becomes "ab/". No usable value, or an empty store, falls back to DefaultBaseFolder().
TEST_F(CoreTest, TakesTheBaseFolderFromThePerUserStore) {
    struct Row {
        const char* store;
        const char* expected;  // nullptr: the default folder
    };
    const Row rows[] = {
        {"[Software\\Quorvant\\Saver]\n@=/srv/own\n[Software\\Quorvant\\VantorPro]\n@=/srv/pro\n",
         "/srv/own/"},
        {"[software\\quorvant\\vantorpro]\n@=/srv/pro\n", "/srv/pro/"},
        {"[Software\\Quorvant\\Saver]\nOther=1\n", nullptr},  // no default value: "/" is too short
        {"[Software\\Quorvant\\Saver]\n@=ab\n", "ab/"},
        {"", nullptr},
    };
    for (const Row& r : rows) {
        // The store file is rewritten for each row, and LocateSettings reads it again each time.
        dir.Write("config/quorvant/registry.ini", r.store);
        LocateSettings(dir.Folder() + "Saver");
        EXPECT_EQ(BaseFolder, r.expected ? r.expected : DefaultBaseFolder()) << r.store;
    }
    // Under a given root, DefaultBaseFolder prefers Screensaver Pro over Screensaver once both
    // folders exist.
    std::filesystem::create_directories(dir.Folder() + "opt/Screensaver/");
    EXPECT_EQ(DefaultBaseFolder(dir.Folder() + "opt/"), dir.Folder() + "opt/Screensaver/");
    std::filesystem::create_directories(dir.Folder() + "opt/Screensaver Pro/");
    EXPECT_EQ(DefaultBaseFolder(dir.Folder() + "opt/"), dir.Folder() + "opt/Screensaver Pro/");
}

// The keys of a section of `text`, in file order.
std::vector<std::string> KeysOf(const std::string& text, const std::string& section) {
    return TIniFile::FromText("x", text).ReadSection(section);
}

// Saving defaults into a file that does not exist yet writes [Set] first, starting with ImageSize,
// then [Caption]. Each section's keys come in the fixed order listed, which is exactly what KeysOf
// reads back.
TEST_F(CoreTest, SaveWritesEveryKeyInItsOrderIntoANewFile) {
    LocateSettings(dir.Folder() + "Saver");
    LoadSettings();
    ASSERT_TRUE(SaveSettings());
    const std::string text = ReadFile(SettingsFileName);
    EXPECT_EQ(KeysOf(text, "Set"), (std::vector<std::string>{"ImageSize",
                                                             "ImageSequence",
                                                             "FlashSequence",
                                                             "VideoSequence",
                                                             "WebSequence",
                                                             "AllowReverseTransition",
                                                             "ClearOldImage",
                                                             "PlayMusic",
                                                             "RandomMusic",
                                                             "LoopMusic",
                                                             "ImageInterval",
                                                             "BackgroundColor",
                                                             "EffectSpeed2",
                                                             "PicturePath",
                                                             "MusicPath",
                                                             "MouseMove",
                                                             "MousePress",
                                                             "KeyboardPress",
                                                             "ShowCursor",
                                                             "OnlyEscKeyExit",
                                                             "FlashMute",
                                                             "FlashSize",
                                                             "FlashQuality",
                                                             "FlashColor",
                                                             "FlashStopTime",
                                                             "FlashDownloadTime",
                                                             "VideoMute",
                                                             "VideoSize",
                                                             "VideoDownloadTime",
                                                             "VideoShowStatus",
                                                             "VideoPreview",
                                                             "FlashPreview",
                                                             "WebImage",
                                                             "WebSound",
                                                             "WebVideo",
                                                             "WebScript",
                                                             "WebActiveX",
                                                             "WebOffline",
                                                             "WebHideScrollBar",
                                                             "WebFlatBorder",
                                                             "WebStopPopup",
                                                             "WebInterval",
                                                             "WebMaxInterval",
                                                             "WebShowStatus",
                                                             "RandomPosition",
                                                             "ScrName",
                                                             "BuildName",
                                                             "BuildAuthor",
                                                             "BuildWebsite",
                                                             "BuildEmail",
                                                             "IconFile",
                                                             "ImageEncrypt",
                                                             "Hide2VantorText",
                                                             "Build_NotCreateIcons",
                                                             "Build_DisableSetupPrompt",
                                                             "NoUserSetting",
                                                             "Build_ReadmeText",
                                                             "Back_Mode_UseColor",
                                                             "Back_Image_UseTiled",
                                                             "Back_Image_Filename",
                                                             "Back_Image_Path",
                                                             "MediaPlayerMp3",
                                                             "TransparentMode",
                                                             "TransparentModeColor",
                                                             "ShowSplash",
                                                             "SplashImage",
                                                             "ImageSameMonitor",
                                                             "FlashSameMonitor",
                                                             "VideoSameMonitor",
                                                             "WebSameMonitor"}));
    EXPECT_EQ(KeysOf(text, "Caption"),
              (std::vector<std::string>{"ForceHide", "Position", "X", "Y", "FontName", "FontSize",
                                        "FontColor", "FontBold", "FontItalic", "FontUnderline",
                                        "FontStrikeout"}));
    // A new file uses bare line feeds. Its first 18 characters are the [Set] header and
    // ImageSize=0.
    EXPECT_EQ(text.substr(0, 18), "[Set]\nImageSize=0\n");
    // Caption values are written as plain decimals, X=10 and FontColor=16777215 among them.
    EXPECT_NE(text.find("[Caption]\nForceHide=0\nPosition=0\nX=10\n"), std::string::npos);
    EXPECT_NE(text.find("\nFontColor=16777215\n"), std::string::npos);
}

// Saving over an existing CRLF file rewrites ImageInterval where it stood, directly under [Set].
// The comment line, the blank line, the FlashSize line with its spaces around = and the unknown
// CustomKey all stay in place. ImageSize, which the head shows after those lines, is written
// there. The [Unknown] section stays between the last [Set] key and [Caption].
TEST_F(CoreTest, SaveKeepsForeignLinesAndLineEndings) {
    const std::string original = ReadFile(std::string(VANTOR_FIXTURES) + "/settings/crlf.002");
    Load(original);
    Settings.ImageInterval = 8;
    ASSERT_TRUE(SaveSettings());
    const std::string text = ReadFile(SettingsFileName);
    const std::string head =
        "; Written by the builder\r\n[Set]\r\nImageInterval=8\r\n\r\n"
        "; flash keys follow\r\nFlashSize = 2\r\nCustomKey=keep me\r\n"
        "ImageSize=0\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("WebSameMonitor=1\r\n[Unknown]\r\nfoo=bar\r\n[Caption]\r\nForceHide=0\r\n"),
              std::string::npos);
    // Every line feed must follow a carriage return, so no written line ends with a bare line
    // feed.
    for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        ASSERT_EQ(text[i - 1], '\r') << "bare line feed at " << i;
    // Loading the saved file gives the same settings; saving again changes nothing.
    SettingsStore.reset();
    // The saved text, loaded again, gives the same value. A second save must reproduce the file
    // byte for byte, so saving is stable.
    Load(text);
    EXPECT_EQ(Settings.ImageInterval, 8);
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadFile(SettingsFileName), text);
}

// UseExifOrientation is on unless the file switches it off, and its key is read
// case-insensitively. Save never writes it: an existing line keeps its old value after the field
// changes, and a file without the line never gains one.
TEST_F(CoreTest, UseExifOrientationIsReadButLeftAsWrittenOnSave) {
    Load("[Set]\nImageSize=1\n");
    EXPECT_TRUE(Settings.UseExifOrientation);  // on unless switched off
    SettingsStore.reset();
    Load("[Set]\nuseexiforientation=0\nImageSize=1\n");
    EXPECT_FALSE(Settings.UseExifOrientation);
    Settings.UseExifOrientation = true;  // never written back: the line stays as it was
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile(SettingsFileName).find("[Set]\nuseexiforientation=0\n"), std::string::npos);
    SettingsStore.reset();
    Load("[Set]\nImageSize=1\n");
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadFile(SettingsFileName).find("UseExifOrientation"), std::string::npos);
}

// Save writes the resolved background path, BaseFolder plus bg.jpg, instead of the relative name
// it read. Author, useeffects and the [Pictures] section keep what the file had. None of the
// listed read-only keys is ever added.
TEST_F(CoreTest, SaveWritesTheResolvedBackgroundAndNeverTheReadOnlyKeys) {
    Load("[Set]\nBack_Image_Filename=bg.jpg\nAuthor=Ann\nuseeffects=5,\n[Pictures]\nx.jpg=1\n");
    ASSERT_TRUE(SaveSettings());
    const TIniFile saved(SettingsFileName);
    EXPECT_EQ(saved.ReadString("Set", "Back_Image_Filename", ""), BaseFolder + "bg.jpg");
    EXPECT_EQ(saved.ReadString("Set", "useeffects", ""), "5,");
    EXPECT_EQ(saved.ReadString("Set", "Author", ""), "Ann");
    EXPECT_EQ(saved.ReadSection("Pictures"), std::vector<std::string>{"x.jpg"});
    for (const char* never :
         {"Website", "ScrEmail", "Build_UseBanner", "Build_HideTitle", "Build_BannerTips",
          "Build_BannerURL", "Build_BannerImage", "Build_UseStaticPreview", "Build_StaticImage"})
        EXPECT_FALSE(saved.ValueExists("Set", never)) << never;
}

// A colour is held as an unsigned 32-bit value but saved as a signed decimal, so $FFFFFFFF is
// written as -1.
TEST_F(CoreTest, SaveWritesColoursAsSignedDecimalsThatReadBack) {
    Load("[Set]\nBackgroundColor=$FFFFFFFF\n");
    EXPECT_EQ(Settings.BackgroundColor, 0xFFFFFFFFu);
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(TIniFile(SettingsFileName).ReadString("Set", "BackgroundColor", ""), "-1");
    Settings = TSaverSetting();
    SettingsStore.reset();
    // Locating and loading again reads the saved file from disk, and -1 comes back as the same
    // unsigned value.
    LocateSettings(dir.Folder() + "Saver");
    LoadSettings();
    EXPECT_EQ(Settings.BackgroundColor, 0xFFFFFFFFu);
}

}  // namespace
