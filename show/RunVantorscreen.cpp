// The slideshow runner (see RunVantorscreen.h). Every step of a tick swallows its own failures:
// a picture that vanished or cannot be decoded never stops the show, the control simply keeps
// what it holds.
#include "show/RunVantorscreen.h"

#include "core/FileNames.h"
#include "core/MediaList.h"
#include "core/SaverSetting.h"
#include "core/SettingsFile.h"
#include "display/GraphicFile.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/system/FileSystem.h"
#include "show/FrameStats.h"
#include "show/PictureScrambler.h"
#include "show/SlideChoice.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <sys/stat.h>

namespace vantor {

namespace {

std::optional<std::string> SectionValue(const char* section, const std::string& key) {
    if (!SettingsStore || !SettingsStore->ValueExists(section, key)) return std::nullopt;
    return SettingsStore->ReadString(section, key, "");
}

bool RegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TRunVantorscreen::TRunVantorscreen(QWidget* window, bool inPreview) {
    try {
        display_ = std::make_unique<TVantorscreen>(window);
        display_->SetColor(clBlack);
        display_->SetAlign(TAlign::alClient);
        display_->SetAutoSize(false);
        display_->SetBgMode(TBackgroundMode::bmNone);
        display_->SetCenter(true);
        display_->SetStretch(false);
        display_->SetStretchFine(false);
        InPreview = inPreview;
        ApplySettings();
        if (inPreview) display_->PadToClient = true;
        display_->OnComplete = [this](TGraphicControl*) { TransitionDone(); };
        stats_ = TFrameStats::FromEnvironment();
        if (stats_) stats_->Attach(*display_);
        CurrentPicture.clear();
        CurrentIndex = -1;
        paceTimer_ = new QTimer();
        QObject::connect(paceTimer_, &QTimer::timeout, [this] { Tick(); });
        paceInterval_ = 100;
        SetPaceTimerEnabled(true);
        FirstTick = true;
    } catch (...) {
        // The runner stays as far as it was built; without a display there is nothing to run.
    }
}

TRunVantorscreen::~TRunVantorscreen() {
    delete paceTimer_;
    // The control goes first: steps it still runs while its worker ends may reach the
    // statistics hooks.
    if (display_) display_->OnComplete = nullptr;
    display_.reset();
}

void TRunVantorscreen::Halt() {
    if (display_) display_->Stop();
    SetPaceTimerEnabled(false);
}

void TRunVantorscreen::SetPaceTimerEnabled(bool enabled) {
    if (!paceTimer_) return;
    if (enabled && paceInterval_ > 0) {
        paceTimer_->start(paceInterval_);
    } else {
        paceTimer_->stop();
    }
}

void TRunVantorscreen::ApplySettings() {
    const TSaverSetting& s = Settings;
    TVantorscreen& d = *display_;
    d.FitMode = s.ImageSize;
    d.SetColor(s.BackgroundColor);
    if (const auto speed = TSlideChoice::SpeedFor(s.EffectSpeed2)) {
        d.SetStep(speed->Step);
        d.SetDelay(speed->Delay);
    }
    d.CaptionPosition = s.Position;
    d.CaptionX = s.X;
    d.CaptionY = s.Y;
    d.CaptionFont.Name = s.FontName;
    d.CaptionFont.Size = s.FontSize;
    d.CaptionFont.Color = s.FontColor;
    d.CaptionFont.Bold = s.FontBold;
    d.CaptionFont.Italic = s.FontItalic;
    d.CaptionFont.Underline = s.FontUnderline;
    d.CaptionFont.StrikeOut = s.FontStrikeout;

    d.FrameBgMode = 0;
    if (!InPreview && !s.Back_Mode_UseColor && RegularFile(s.Back_Image_Filename)) {
        try {
            LoadGraphicFile(d, d.EnsureFrameBgPicture(), s.Back_Image_Filename);
            d.FrameBgMode = s.Back_Image_UseTiled ? 1 : 2;
        } catch (...) {
            d.FrameBgMode = 0;
        }
    }
    d.Transparent = s.TransparentMode;
    d.TransparentColor = s.TransparentModeColor;
}

bool TRunVantorscreen::SplashPending() {
    return FirstTick && Settings.ShowSplash && CheckMediaItem(Settings.SplashImage);
}

void TRunVantorscreen::Tick() {
    SetPaceTimerEnabled(false);
    // A 32-bit product, as the interval always was; 0 or less never fires.
    paceInterval_ = int32_t(uint32_t(Settings.ImageInterval) * 1000u);
    if (paceTimer_) paceTimer_->setInterval(std::max(paceInterval_, 0));
    ChooseNextPicture();
    StartTransition();
}

void TRunVantorscreen::TransitionDone() {
    if (stats_) stats_->TransitionDone();
    SetPaceTimerEnabled(true);
}

void TRunVantorscreen::ChooseNextPicture() {
    try {
        const TMediaList& list = Settings.PictureList;
        if (SplashPending()) {
            display_->LoadPictureFile(Settings.SplashImage);
            loaded_ = Settings.SplashImage;
        } else if (!list.empty()) {
            CurrentIndex =
                TSlideChoice::NextIndex(Settings.ImageSequence, int(list.size()), CurrentIndex);
            CurrentPicture = list[size_t(CurrentIndex)];
        }
        // Only a regular file: a FIFO or a device in the list would hold the show up for good.
        if (RegularFile(CurrentPicture)) {
            UpdateCaption();
            loaded_ = CurrentPicture;
            if (Settings.ImageEncrypt)
                LoadScrambledPicture(CurrentPicture);
            else
                display_->LoadPictureFile(CurrentPicture);
        }
    } catch (...) {
    }
}

void TRunVantorscreen::UpdateCaption() {
    display_->CaptionText.clear();
    if (Settings.ForceHide || Settings.Position == 0 || InPreview) return;
    display_->CaptionText = TSlideChoice::CaptionFor(
        CurrentPicture, [](const std::string& key) { return SectionValue("captions", key); },
        [](const std::string& path) { return ExtractBaseName(path); });
    if (!display_->CaptionText.empty()) display_->Invalidate();
}

void TRunVantorscreen::StartTransition() {
    if (Settings.PictureList.empty()) return;
    try {
        TVantorscreen& d = *display_;
        if (d.Busy()) d.Stop();
        if (SplashPending()) {
            d.ClearPicture();
            d.Refresh();
            d.SetStyle(0);
            d.SetReverse(false);
        } else {
            const auto entry = SectionValue("effects", PictureKey(CurrentPicture));
            const TEffectSet effects = entry ? ParseEffectSet(*entry) : Settings.DefaultEffects;
            d.RandomPosition = Settings.RandomPosition;
            d.SetStyle(TSlideChoice::DrawStyle(effects));
            if (Settings.ClearOldImage) {
                d.ClearPicture();
                d.Refresh();
            }
        }
        // While no picture has loaded yet (the first entries were missing, broken or not files),
        // there is nothing to bring in and no transition would end to re-arm the pace: the next
        // picture is tried after the interval instead of the show stopping for good.
        if (!d.Picture().HasGraphic()) {
            SetPaceTimerEnabled(true);
        } else {
            if (stats_) stats_->TransitionStarted(d.Style(), ExtractFileName(loaded_));
            d.Execute();
        }
    } catch (...) {
    }
    FirstTick = false;
}

void TRunVantorscreen::LoadScrambledPicture(const std::string& path) {
    // Unscrambled in memory only; a file too large to hold a picture is not read at all.
    std::vector<uint8_t> bytes;
    if (!ReadScrambledPicture(path, TGraphicLoader::MaxFileBytes, bytes)) return;
    display_->LoadPictureData(path, bytes);
    WipeBytes(bytes);
}

}  // namespace vantor
