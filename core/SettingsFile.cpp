// Reading and writing walk fixed orders of key names through the TSettingField table, so the
// order is visible in one place and each type is converted in one place. The few keys with a
// rule of their own (the effect list, the caption position, the background picture's folder,
// the MP3 flag) are handled by name around that walk.
#include "core/SettingsFile.h"

#include "core/EffectSet.h"
#include "core/FileNames.h"
#include "core/SaverSetting.h"
#include "core/SettingField.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Registry.h"

#include <filesystem>
#include <type_traits>

namespace vantor {

// Globals filled by LocateSettings and read by every layer; the in-place defaults apply only until
// it runs.
std::string ProgramFolder;
std::string SaverBaseName;
std::string SettingsFileName;
std::string PerUserSettingsFileName;
TSettingsSource SettingsSource = TSettingsSource::BesideProgram;
std::string BaseFolder;
std::unique_ptr<TIniFile> SettingsStore;
bool UseMediaPlayerForMp3 = false;

namespace {

// Every name must match a field in SettingFields exactly, since the lookup result is dereferenced.
// Position is left out here and read below with its range check. Author, Website, ScrEmail, the
// banner and static-preview keys and UseExifOrientation are read but absent from SaveOrder, so
// saving leaves their lines as they are in the store.
const char* const LoadOrder[] = {
    "ImageSize", "ImageSequence", "FlashSequence", "VideoSequence", "WebSequence",
    "AllowReverseTransition", "ClearOldImage", "PlayMusic", "RandomMusic", "LoopMusic",
    "ImageInterval", "BackgroundColor", "EffectSpeed2", "PicturePath", "MusicPath", "Author",
    "Website", "ScrEmail",
    // "Caption" (Position is read below, with its range check)
    "ForceHide", "X", "Y", "FontName", "FontSize", "FontColor", "FontBold", "FontItalic",
    "FontUnderline", "FontStrikeout",
    // "Set"
    "MouseMove", "MousePress", "KeyboardPress", "ShowCursor", "OnlyEscKeyExit", "FlashMute",
    "FlashSize", "FlashQuality", "FlashColor", "FlashStopTime", "FlashDownloadTime", "VideoMute",
    "VideoSize", "VideoDownloadTime", "VideoShowStatus", "VideoPreview", "FlashPreview", "WebImage",
    "WebSound", "WebVideo", "WebScript", "WebActiveX", "WebOffline", "WebHideScrollBar",
    "WebFlatBorder", "WebStopPopup", "WebInterval", "WebMaxInterval", "WebShowStatus", "ScrName",
    "RandomPosition", "BuildName", "BuildAuthor", "BuildWebsite", "BuildEmail", "IconFile",
    "ImageEncrypt", "Hide2VantorText", "Build_NotCreateIcons", "Build_DisableSetupPrompt",
    "NoUserSetting", "Build_UseBanner", "Build_HideTitle", "Build_BannerTips", "Build_BannerURL",
    "Build_BannerImage", "Build_UseStaticPreview", "Build_StaticImage", "Build_ReadmeText",
    "Back_Mode_UseColor", "Back_Image_UseTiled", "Back_Image_Filename", "Back_Image_Path",
    "MediaPlayerMp3", "TransparentMode", "TransparentModeColor", "ShowSplash", "SplashImage",
    "ImageSameMonitor", "FlashSameMonitor", "VideoSameMonitor", "WebSameMonitor",
    // read but never written: a saved file keeps the line as it was
    "UseExifOrientation"};

// The keys written by SaveSettings, in this order. DefaultEffects and the media lists appear in
// neither order.
const char* const SaveOrder[] = {
    "ImageSize", "ImageSequence", "FlashSequence", "VideoSequence", "WebSequence",
    "AllowReverseTransition", "ClearOldImage", "PlayMusic", "RandomMusic", "LoopMusic",
    "ImageInterval", "BackgroundColor", "EffectSpeed2", "PicturePath", "MusicPath",
    // "Caption"
    "ForceHide", "Position", "X", "Y", "FontName", "FontSize", "FontColor", "FontBold",
    "FontItalic", "FontUnderline", "FontStrikeout",
    // "Set"
    "MouseMove", "MousePress", "KeyboardPress", "ShowCursor", "OnlyEscKeyExit", "FlashMute",
    "FlashSize", "FlashQuality", "FlashColor", "FlashStopTime", "FlashDownloadTime", "VideoMute",
    "VideoSize", "VideoDownloadTime", "VideoShowStatus", "VideoPreview", "FlashPreview", "WebImage",
    "WebSound", "WebVideo", "WebScript", "WebActiveX", "WebOffline", "WebHideScrollBar",
    "WebFlatBorder", "WebStopPopup", "WebInterval", "WebMaxInterval", "WebShowStatus",
    "RandomPosition", "ScrName", "BuildName", "BuildAuthor", "BuildWebsite", "BuildEmail",
    "IconFile", "ImageEncrypt", "Hide2VantorText", "Build_NotCreateIcons",
    "Build_DisableSetupPrompt", "NoUserSetting", "Build_ReadmeText", "Back_Mode_UseColor",
    "Back_Image_UseTiled", "Back_Image_Filename", "Back_Image_Path", "MediaPlayerMp3",
    "TransparentMode", "TransparentModeColor", "ShowSplash", "SplashImage", "ImageSameMonitor",
    "FlashSameMonitor", "VideoSameMonitor", "WebSameMonitor"};

template <class T>
using Member = T TSaverSetting::*;

// Reads one key into its field, with the value of `defaults` as the default.
void ReadField(const TIniFile& ini, const TSettingField& f, const TSaverSetting& defaults) {
    // Only bool, uint8_t, int32_t, TColor and string members have a branch; a TEffectSet or
    // TMediaList field passed here stays unchanged. A missing key takes the value from `defaults`,
    // a fresh record, not the current Settings, so rereading resets it to the built-in default.
    std::visit(
        [&](auto member) {
            using V = std::remove_reference_t<decltype(Settings.*member)>;
            const V& def = defaults.*member;
            V& out = Settings.*member;
            if constexpr (std::is_same_v<V, bool>) {
                out = ini.ReadBool(f.section, f.name, def);
            } else if constexpr (std::is_same_v<V, uint8_t>) {
                // Only the low byte of the stored integer is kept, e.g. 300 reads as 44.
                out = static_cast<uint8_t>(ini.ReadInteger(f.section, f.name, def));
            } else if constexpr (std::is_same_v<V, int32_t>) {
                out = ini.ReadInteger(f.section, f.name, def);
            } else if constexpr (std::is_same_v<V, TColor>) {
                // Colours pass through int32_t; values up to 16777215 (0xFFFFFF) are read
                // unchanged.
                out = static_cast<TColor>(
                    ini.ReadInteger(f.section, f.name, static_cast<int32_t>(def)));
            } else if constexpr (std::is_same_v<V, std::string>) {
                out = ini.ReadString(f.section, f.name, def);
            }
        },
        f.ref);
}

// Writes into the open store only; nothing reaches disk until SaveAs in SaveSettings.
void WriteField(TIniFile& ini, const TSettingField& f) {
    std::visit(
        [&](auto member) {
            using V = std::remove_reference_t<decltype(Settings.*member)>;
            const V& value = Settings.*member;
            if constexpr (std::is_same_v<V, bool>) {
                ini.WriteBool(f.section, f.name, value);
            } else if constexpr (std::is_same_v<V, uint8_t> || std::is_same_v<V, int32_t>) {
                ini.WriteInteger(f.section, f.name, value);
            } else if constexpr (std::is_same_v<V, TColor>) {
                ini.WriteInteger(f.section, f.name, static_cast<int32_t>(value));
            } else if constexpr (std::is_same_v<V, std::string>) {
                ini.WriteString(f.section, f.name, value);
            }
        },
        f.ref);
}

}  // namespace

// With the default root this gives "/opt/2vantor/Screensaver Pro/" when that folder exists, else
// "/opt/2vantor/Screensaver/".
std::string DefaultBaseFolder(const std::string& installRoot) {
    const std::string pro = installRoot + "Screensaver Pro/";
    return DirectoryExists(pro) ? pro : installRoot + "Screensaver/";
}

void LocateSettings() {
    LocateSettings(ProgramFileName());
}

// The lists are emptied so that a repeated call followed by LoadMediaList does not append to old
// entries. A program file name containing '~' goes through LongFileName before its base name is
// taken.
void LocateSettings(const std::string& programFile, const std::string& commandLineFile) {
    Settings.PictureList.clear();
    Settings.MusicList.clear();
    ProgramFolder = ExtractFilePath(programFile);
    std::string longName = programFile;
    if (ExtractFileName(programFile).find('~') != std::string::npos)
        longName = LongFileName(programFile);
    SaverBaseName = ExtractBaseName(longName);
    PerUserSettingsFileName = UserConfigFolder() + "vantorscreen/" + SaverBaseName + ".002";
    if (!commandLineFile.empty()) {
        SettingsSource = TSettingsSource::CommandLine;
        SettingsFileName = commandLineFile;
        // A relative --settings name such as "my.002" run from /home/u becomes "/home/u/my.002".
        // The file is chosen even if it does not exist.
        if (commandLineFile[0] != '/') {
            std::error_code ec;
            const auto full = std::filesystem::absolute(commandLineFile, ec);
            if (!ec) SettingsFileName = full.lexically_normal().string();
        }
    } else if (FileExists(PerUserSettingsFileName)) {
        SettingsSource = TSettingsSource::PerUser;
        SettingsFileName = PerUserSettingsFileName;
    } else {
        SettingsSource = TSettingsSource::BesideProgram;
        SettingsFileName = ProgramFolder + SaverBaseName + ".002";
    }

    BaseFolder.clear();
    TRegistry registry;
    // The key named after the saver is tried first, then the VantorPro key; its default value gets
    // a trailing '/'.
    if (registry.OpenKeyReadOnly("\\Software\\Quorvant\\" + SaverBaseName) ||
        registry.OpenKeyReadOnly("\\Software\\Quorvant\\VantorPro"))
        BaseFolder = registry.ReadString("") + "/";
    // An empty or one-character value yields fewer than 3 characters (an empty value gives just
    // "/"), so the default folder is used.
    if (BaseFolder.size() < 3) BaseFolder = DefaultBaseFolder();

    // A store already open on the same file name is kept with its contents; a different name
    // replaces it.
    if (!SettingsStore || SettingsStore->FileName() != SettingsFileName)
        SettingsStore = std::make_unique<TIniFile>(SettingsFileName);
}

// The effect list comes first from "set"/"useeffects", then the table walk, then the keys with
// their own rules. Back_Image_Path defaults to BaseFolder + "background/", which is why
// LocateSettings must run first.
void LoadSettings() {
    if (!SettingsStore) LocateSettings();
    const TIniFile& ini = *SettingsStore;
    TSaverSetting defaults;
    defaults.Back_Image_Path = BaseFolder + "background/";

    Settings.DefaultEffects =
        ParseEffectSet(ini.ReadString("set", "useeffects", DefaultEffectList));
    for (const char* name : LoadOrder) ReadField(ini, *FindSettingField(name), defaults);

    const int32_t position = ini.ReadInteger("Caption", "Position", 0);
    // Values outside 1..5 read as 0, e.g. 7 gives 0.
    Settings.Position = position >= 1 && position <= 5 ? static_cast<uint8_t>(position) : 0;
    std::string& background = Settings.Back_Image_Filename;
    // A relative background name such as "sky.jpg" becomes BaseFolder + "sky.jpg". It is reread
    // from the file each time, so the prefix does not pile up.
    if (!background.empty() && !IsAbsoluteOrQualified(background))
        background = BaseFolder + background;
    UseMediaPlayerForMp3 = Settings.MediaPlayerMp3;
}

// Only settings from beside the program can be redirected. A --settings file or the user's own
// file is always written back in place, even when missing.
std::string SaveTargetFileName() {
    if (SettingsSource == TSettingsSource::BesideProgram &&
        (!FileExists(SettingsFileName) || !CanReplaceFile(SettingsFileName)))
        return PerUserSettingsFileName;
    return SettingsFileName;
}

std::string SettingsSourceText() {
    const bool present = FileExists(SettingsFileName);
    switch (SettingsSource) {
        case TSettingsSource::CommandLine:
            return present ? "named by --settings"
                           : "named by --settings; the file is missing: defaults are used";
        case TSettingsSource::PerUser:
            return "the user's own file exists";
        case TSettingsSource::BesideProgram:
            break;
    }
    // For example: "no file of the user's own (<path>); the file beside the program is missing:
    // defaults are used".
    return "no file of the user's own (" + PerUserSettingsFileName +
           "); the file beside the program" + (present ? "" : " is missing: defaults are used");
}

bool SaveSettings(std::string* error) {
    if (!SettingsStore) {
        if (error) *error = "no settings file is open";
        return false;
    }
    const std::string target = SaveTargetFileName();
    // The per-user folder is created before any field is written; if that fails, the store is left
    // untouched.
    if (target == PerUserSettingsFileName && !CreateFolders(ExtractFilePath(target), 0700, error))
        return false;
    for (const char* name : SaveOrder) WriteField(*SettingsStore, *FindSettingField(name));
    if (!SettingsStore->SaveAs(target, error)) return false;
    // After a save was redirected, the user's file becomes the one read, so later saves and
    // SettingsSourceText refer to it. On failure, SettingsFileName and SettingsSource stay as they
    // were.
    if (target != SettingsFileName) SettingsSource = TSettingsSource::PerUser;
    SettingsFileName = target;
    return true;
}

}  // namespace vantor
