// The slideshow runner (see RunVantorscreen.h). Every step of a tick swallows its own failures:
// a picture that vanished or cannot be decoded never stops the show, the control simply keeps
// what it holds.
#include "show/RunVantorscreen.h"

#include "core/FileNames.h"
#include "core/MediaList.h"
#include "core/SaverSetting.h"
#include "core/SettingsFile.h"
#include "display/GraphicFile.h"
#include "display/PicturePreparer.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Log.h"
#include "show/FrameStats.h"
#include "show/PictureLoadThread.h"
#include "show/PictureScrambler.h"
#include "show/SlideChoice.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace vantor {
namespace {

// A scrambled picture unscrambled into memory, never onto disk (a file too large to hold a
// picture is not read at all; EGraphicError when it cannot be read). Both the UI-thread load
// and the background job decode straight from Bytes, and the bytes are wiped when this goes.
struct TUnscrambled {
    explicit TUnscrambled(const std::string& path)
        : Bytes(std::make_shared<std::vector<uint8_t>>()) {
        if (!ReadScrambledPicture(path, TGraphicLoader::MaxFileBytes, *Bytes))
            throw EGraphicError("cannot be read");
    }
    ~TUnscrambled() { WipeBytes(*Bytes); }
    TUnscrambled(const TUnscrambled&) = delete;
    TUnscrambled& operator=(const TUnscrambled&) = delete;

    std::shared_ptr<std::vector<uint8_t>> Bytes;
};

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
        // VANTOR_FULL_PAINT=1 sends every frame whole, to compare against in measurements;
        // =alternate does so for every other transition, so one run measures both ways under
        // the same conditions.
        if (const char* full = std::getenv("VANTOR_FULL_PAINT"); full && *full && *full != '0') {
            alternateFullPaint_ = std::string(full) == "alternate";
            display_->SetFullPaint(!alternateFullPaint_);
        }
        stats_ = TFrameStats::FromEnvironment();
        if (stats_) stats_->Attach(*display_);
        CurrentPicture.clear();
        CurrentIndex = -1;
        paceTimer_ = new QTimer();
        QObject::connect(paceTimer_, &QTimer::timeout, [this] { Tick(); });
        paceInterval_ = 100;
        SetPaceTimerEnabled(true);
        FirstTick = true;
    } catch (const std::exception& e) {
        // The runner stays as far as it was built; without a display there is nothing to run.
        TLog::Write(std::string("show: cannot start: ") + e.what());
    }
}

TRunVantorscreen::~TRunVantorscreen() {
    loader_.reset();  // waits for a decode in progress; its result is dropped
    delete paceTimer_;
    // The control goes first: steps it still runs while its worker ends may reach the
    // statistics hooks.
    if (display_) display_->OnComplete = nullptr;
    display_.reset();
}

void TRunVantorscreen::Halt() {
    ++loadTicket_;  // a picture still decoding starts nothing
    if (display_) display_->Stop();
    SetPaceTimerEnabled(false);
}

void TRunVantorscreen::Refit() {
    if (!display_ || loaded_.empty()) return;  // the first tick fits to the size it finds
    try {
        TVantorscreen& d = *display_;
        if (d.Busy()) d.Stop();
        SetPaceTimerEnabled(false);
        if (Settings.ImageEncrypt && loaded_ == CurrentPicture)
            LoadScrambledPicture(loaded_);
        else
            d.LoadPictureFile(loaded_);
        d.SetStyle(0);  // the next tick draws its own style
        d.Execute();
    } catch (...) {
    }
    if (!display_->Busy()) SetPaceTimerEnabled(true);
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
    d.UseExifOrientation = s.UseExifOrientation;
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
        } catch (const std::exception& e) {
            TLog::Write("background picture not used: " + s.Back_Image_Filename + ": " + e.what());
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
    if (ChooseNextPicture(true)) return;  // StartTransition follows when the picture is back
    StartTransition();
}

void TRunVantorscreen::PictureLoaded(std::optional<TPicture> picture) {
    // A picture that could not be loaded leaves the display as it was; the transition runs
    // with what it holds, as after a failed load on the UI thread.
    if (picture && display_) TPicturePreparer(*display_).Finish(*picture);
    StartTransition();
}

void TRunVantorscreen::TransitionDone() {
    if (stats_) stats_->TransitionDone();
    SetPaceTimerEnabled(true);
}

bool TRunVantorscreen::ChooseNextPicture(bool inBackground) {
    try {
        const TMediaList& list = Settings.PictureList;
        if (SplashPending()) {
            loaded_ = Settings.SplashImage;
            return Load(Settings.SplashImage, false, inBackground);
        }
        if (!list.empty()) {
            CurrentIndex =
                TSlideChoice::NextIndex(Settings.ImageSequence, int(list.size()), CurrentIndex);
            CurrentPicture = list[size_t(CurrentIndex)];
        }
        // Only a regular file: a FIFO or a device in the list would hold the show up for good.
        if (RegularFile(CurrentPicture)) {
            UpdateCaption();
            loaded_ = CurrentPicture;
            return Load(CurrentPicture, Settings.ImageEncrypt, inBackground);
        } else if (!CurrentPicture.empty()) {
            TLog::Write("picture skipped: " + CurrentPicture +
                        (FileExists(CurrentPicture) ? ": not a regular file" : ": not found"));
        }
    } catch (const std::exception& e) {
        TLog::Write("picture skipped: " + CurrentPicture + ": " + e.what());
    }
    return false;
}

bool TRunVantorscreen::Load(const std::string& path, bool scrambled, bool inBackground) {
    if (!inBackground) {
        if (scrambled)
            LoadScrambledPicture(path);
        else
            display_->LoadPictureFile(path);
        return false;
    }
    TPreparationRequest request = TPicturePreparer(*display_).Request(path);
    auto job = [request, path, scrambled](const std::atomic<bool>& cancelled) mutable -> TPicture {
        request.Cancel = &cancelled;
        try {
            if (!scrambled) return TPicturePreparer::DecodeAndFit(request);
            const TUnscrambled clear(path);
            request.Data = clear.Bytes;
            return TPicturePreparer::DecodeAndFit(request);
        } catch (const EDecodeCancelled&) {
            throw;  // the show is moving on or ending: nothing to report
        } catch (const std::exception& e) {
            TLog::Write("picture skipped: " + path + ": " + e.what());
            throw;
        }
    };
    const uint64_t ticket = ++loadTicket_;
    loader_.reset();  // a previous load has ended (its tick moved on) or is abandoned here
    loader_ = std::make_unique<TPictureLoadThread>(std::move(job),
                                                   [this, ticket](std::optional<TPicture> picture) {
                                                       if (ticket == loadTicket_)
                                                           PictureLoaded(std::move(picture));
                                                   });
    return true;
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
        if (d.Picture().HasGraphic()) {  // nothing to bring in while no picture has loaded
            if (alternateFullPaint_) d.SetFullPaint(!d.FullPaint());
            if (stats_)
                stats_->TransitionStarted(d.Style(), ExtractFileName(loaded_), d.FullPaint(),
                                          d.StyleRoute());
            d.Execute();
        }
    } catch (const std::exception& e) {
        TLog::Write(std::string("transition not run: ") + e.what());
    }
    FirstTick = false;
    // Without a running transition (no picture has loaded yet, or the start failed) none ends
    // to re-arm the pace: the next picture is tried after the interval instead of the show
    // stopping for good.
    if (display_ && !display_->Busy()) SetPaceTimerEnabled(true);
}

void TRunVantorscreen::LoadScrambledPicture(const std::string& path) {
    TPicturePreparer preparer(*display_);
    TPreparationRequest request = preparer.Request(path);
    try {
        const TUnscrambled clear(path);
        request.Data = clear.Bytes;
        preparer.Prepare(request);
    } catch (const EGraphicError& e) {
        TLog::Write("picture skipped: " + path + ": " + e.what());
    }
}

}  // namespace vantor
