// TSaverSetting: every key of the settings file with its default, and the two media lists.
// One value, `Settings`, serves the whole process: start-up fills it, every layer reads it, the
// settings dialog changes it before saving. Fields that mirror a key bear the key's name.
// Defaults that depend on the located folders (Back_Image_Path) are set while reading.
#pragma once

#include "core/EffectSet.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

// A colour: red in the low byte, green in the next, blue in the third.
using TColor = uint32_t;

// An ordered list of paths built from one section of the settings file.
using TMediaList = std::vector<std::string>;

struct TSaverSetting {
    TMediaList PictureList;
    uint8_t ImageSize = 0;
    bool AllowReverseTransition = false;
    bool ClearOldImage = false;
    int32_t ImageInterval = 3;
    TColor BackgroundColor = 0;
    std::string PicturePath;
    TMediaList MusicList;
    bool PlayMusic = true;
    bool RandomMusic = false;
    bool LoopMusic = true;
    std::string MusicPath;
    int32_t EffectSpeed2 = 3;
    TEffectSet DefaultEffects = ParseEffectSet(DefaultEffectList);
    bool ForceHide = false;
    uint8_t Position = 0;
    int32_t X = 10;
    int32_t Y = 10;
    std::string FontName = "MS Sans Serif";
    int32_t FontSize = 9;
    TColor FontColor = 16777215;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeout = false;
    bool MouseMove = false;
    bool MousePress = true;
    bool KeyboardPress = true;
    bool ShowCursor = false;
    bool OnlyEscKeyExit = false;
    int32_t FlashSize = 0;
    int32_t FlashQuality = 1;
    int32_t FlashColor = 0;
    bool FlashMute = false;
    int32_t FlashStopTime = 10;
    int32_t FlashDownloadTime = 20;
    bool FlashPreview = true;
    int32_t VideoSize = 0;
    bool VideoMute = false;
    int32_t VideoDownloadTime = 20;
    bool VideoShowStatus = true;
    bool VideoPreview = false;
    bool WebImage = true;
    bool WebSound = true;
    bool WebVideo = true;
    bool WebScript = true;
    bool WebActiveX = true;
    bool WebOffline = false;
    bool WebHideScrollBar = true;
    bool WebFlatBorder = true;
    bool WebStopPopup = true;
    int32_t WebInterval = 10;
    int32_t WebMaxInterval = 15;
    bool WebShowStatus = true;
    std::string ScrName = "Screensaver Setting";
    bool RandomPosition = false;
    std::string BuildName;
    std::string BuildAuthor;
    std::string BuildWebsite;
    std::string BuildEmail;
    std::string IconFile;
    bool ImageEncrypt = false;
    bool Hide2VantorText = false;
    bool Build_NotCreateIcons = false;
    bool Build_DisableSetupPrompt = false;
    bool NoUserSetting = false;
    bool Back_Mode_UseColor = true;
    bool Back_Image_UseTiled = true;
    std::string Back_Image_Filename;
    std::string Back_Image_Path;
    std::string Author;
    std::string Website;
    std::string ScrEmail;
    bool MediaPlayerMp3 = false;
    bool TransparentMode = false;
    TColor TransparentModeColor = 0;
    bool ShowSplash = false;
    std::string SplashImage;
    bool ImageSameMonitor = true;
    // Turn camera pictures upright by their EXIF orientation.
    bool UseExifOrientation = true;
    bool FlashSameMonitor = true;
    bool VideoSameMonitor = true;
    bool WebSameMonitor = true;
    uint8_t ImageSequence = 1;
    uint8_t FlashSequence = 0;
    uint8_t VideoSequence = 0;
    uint8_t WebSequence = 0;
    bool Build_UseBanner = false;
    bool Build_HideTitle = false;
    std::string Build_BannerTips;
    std::string Build_BannerURL;
    std::string Build_BannerImage = "2vantorbanner.jpg";
    bool Build_UseStaticPreview = false;
    std::string Build_StaticImage;
    std::string Build_ReadmeText;
};

// The settings of this process.
extern TSaverSetting Settings;

}  // namespace vantor
