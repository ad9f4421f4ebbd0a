// TVantorscreen: the picture control on which a show is drawn. It holds the prepared picture to
// bring in next, the frame on screen (ScreenBitmap), the two working images of a running
// transition and a client-sized 32-bit PaintBuffer. Each paint composes the control's colour,
// the background picture and the frame into PaintBuffer and copies it to the screen; only the
// area that was invalidated is composed and copied, since the rest of PaintBuffer still holds
// what the screen shows. On a window that draws directly PaintBuffer is kept in memory the X
// server reads, so the copy to the screen is the server's alone.
//
// The transition driver lives here too (TransitionDriver.cpp): a worker thread (TAnimateThread)
// or a message-pumping loop steps Progress, and every step is composed on the UI thread by the
// effects layer's frame composer. The values the worker reads are atomics; everything else is
// touched only on the UI thread. Picture loading and preparation is TPicturePreparer's.
#pragma once

#include "effects/FrameChanges.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Picture.h"
#include "platform/system/ThreadPriority.h"
#include "platform/ui/GraphicControl.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

class TAnimateThread;
class TCanvas;
class TCustomVantorscreen;

enum class TBackgroundMode : uint8_t { bmNone, bmTiled, bmStretched, bmCentered };

using TShowStyle = uint8_t;

using TCustomDrawEvent =
    std::function<void(TCustomVantorscreen* Sender, TBitmap& Picture, TBitmap& Screen)>;

class TCustomVantorscreen : public TGraphicControl {
public:
    explicit TCustomVantorscreen(QWidget* owner = nullptr);
    ~TCustomVantorscreen() override;

    // Published properties: getters, and setters with their side effects.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TBackgroundMode BgMode() const { return bgMode_; }
    void SetBgMode(TBackgroundMode value);
    TPicture& BgPicture() { return *bgPicture_; }
    void SetBgPicture(const TPicture* value);  // copies; nullptr clears
    bool Center() const { return center_; }
    void SetCenter(bool value);
    uint16_t Delay() const { return delay_; }
    void SetDelay(uint16_t value) { delay_ = value; }
    bool Manual() const { return manual_; }
    void SetManual(bool value);
    TPicture& Picture() { return *picture_; }
    void SetPicture(const TPicture* value);  // copies; nullptr clears
    bool Reverse() const { return reverse_; }
    void SetReverse(bool value) { reverse_ = value; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool value);
    bool StretchFine() const { return stretchFine_; }
    void SetStretchFine(bool value);
    uint16_t Step() const { return step_; }
    void SetStep(uint16_t value);  // 0 is stored as 1, anything above 100 as 100
    TShowStyle Style() const { return style_; }
    // How the frame composer serves the style ("rectangle", "region", "direct", "catalogue";
    // "" for style 0 or a number outside the table).
    const char* StyleRoute() const;
    void SetStyle(TShowStyle value) { style_ = value; }
    bool Threaded() const { return threaded_; }
    void SetThreaded(bool value) { threaded_ = value; }
    TThreadPriority ThreadPriority() const { return threadPriority_; }
    void SetThreadPriority(TThreadPriority value) { threadPriority_ = value; }

    // Published events.
    TCustomDrawEvent OnAfterNewFrame;
    TCustomDrawEvent OnBeforeNewFrame;
    TCustomDrawEvent OnCustomDraw;
    TNotifyEvent OnChange;
    TNotifyEvent OnComplete;
    TNotifyEvent OnProgress;

    // Further state.
    uint8_t Progress() const { return progress_; }
    bool Busy() const { return busy_; }
    bool Painting() const { return painting_; }
    bool Stopping() const { return stopping_; }
    bool Destroying() const { return destroying_; }
    TAnimateThread* Worker() const { return worker_; }
    TBitmap& ScreenBitmap() { return *screenBitmap_; }
    TBitmap* OldBitmap() { return oldBitmap_.get(); }
    TBitmap* NewBitmap() { return newBitmap_.get(); }
    TBitmap& PaintBuffer() { return *paintBuffer_; }
    // Changes whenever a paint has written into PaintBuffer, so whoever copies the buffer
    // (the mirror windows) can tell that nothing is new and skip the copy.
    uint64_t PaintGeneration() const { return paintGeneration_; }
    TPicture* PrevPicture() { return prevPicture_.get(); }
    void SetPrevPicture(std::unique_ptr<TPicture> picture) { prevPicture_ = std::move(picture); }
    TPicture* FrameBgPicture() { return frameBgPicture_.get(); }
    // Creates FrameBgPicture on first use (the runner loads it).
    TPicture& EnsureFrameBgPicture();

    TRect PictureRect{};
    TRect ContentRect{};
    uint8_t FitMode = 0;
    // Turn camera pictures upright by their EXIF orientation when loading them.
    bool UseExifOrientation = true;
    bool PadToClient = false;
    std::string CaptionText;
    TFont CaptionFont;
    uint8_t CaptionPosition = 0;
    int CaptionX = 0;
    int CaptionY = 0;
    bool RandomPosition = false;
    bool Transparent = false;
    TColor TransparentColor = 0;
    uint8_t FrameBgMode = 0;

    // Geometry and painting.
    void UpdatePictureRect();
    void InvalidatePictureRect(TRect r);  // r in ScreenBitmap coordinates
    // Many rectangles at once (ScreenBitmap coordinates, y-x sorted bands).
    void InvalidatePictureRects(const std::vector<TRect>& rects);

    // Off (the default): a transition frame composes and sends only what changed since the
    // previous frame (unscaled frames only). On: every frame sends what it drew, as a frame hook
    // that draws into ScreenBitmap without invalidating it needs.
    bool FullPaint() const { return fullPaint_; }
    void SetFullPaint(bool value) { fullPaint_ = value; }
    void ClearPicture();
    void AutoSizeToPicture();

    // Loading and preparation (TPicturePreparer); never raises. Returns whether every step ran.
    bool LoadPictureFile(const std::string& fileName);
    void DrawCaption(TCanvas& canvas);

    // The transition driver.
    void Execute();
    void Stop();
    void SetProgress(int value);

    // Used by the worker thread (StepFrame and DoComplete run on the UI thread).
    void StepFrame();
    bool EndReached() const;
    void DoComplete(TAnimateThread* sender = nullptr);

protected:
    void Paint() override;
    void WMPaint() override;
    void WMSize() override;

    void PrepareTransition();
    void Animate();
    void NewFrame();

private:
    void PictureChanged();
    void BgPictureChanged();
    void ReapWorkers(bool all);
    void FinishFrame();
    void ComposeBackground(TCanvas& canvas, const TRect& client, const TRect& frame);
    TRect FrameTarget(const TRect& client) const;

    bool autoSize_ = true;
    TBackgroundMode bgMode_ = TBackgroundMode::bmTiled;
    bool center_ = false;
    std::atomic<uint16_t> delay_{30};
    std::atomic<bool> manual_{false};
    std::atomic<bool> reverse_{false};
    bool stretch_ = false;
    bool stretchFine_ = false;
    uint16_t step_ = 4;
    TShowStyle style_ = 101;
    bool threaded_ = true;
    TThreadPriority threadPriority_ = TThreadPriority::tpNormal;

    std::atomic<uint8_t> progress_{0};
    bool busy_ = false;
    bool painting_ = false;
    uint64_t paintGeneration_ = 0;
    bool fullPaint_ = false;
    TFrameChanges frameChanges_;
    std::atomic<bool> stopping_{false};
    bool destroying_ = false;
    bool pumping_ = false;
    int inFrame_ = 0;              // SetProgress is composing a frame or firing OnProgress
    bool stopAfterFrame_ = false;  // Stop was called from a handler of that frame
    bool quietComplete_ = false;   // the worker's DoComplete ends a Stop: no event
    TAnimateThread* worker_ = nullptr;
    std::vector<std::unique_ptr<TAnimateThread>> workers_;  // running or ended, not yet joined

    std::unique_ptr<TBitmap> screenBitmap_;
    std::unique_ptr<TBitmap> oldBitmap_;
    std::unique_ptr<TBitmap> newBitmap_;
    std::unique_ptr<TBitmap> paintBuffer_;
    std::unique_ptr<TPicture> picture_;
    std::unique_ptr<TPicture> bgPicture_;
    std::unique_ptr<TPicture> prevPicture_;
    std::unique_ptr<TPicture> frameBgPicture_;
};

// The published face of the control; it adds nothing to TCustomVantorscreen.
class TVantorscreen : public TCustomVantorscreen {
public:
    using TCustomVantorscreen::TCustomVantorscreen;
};

}  // namespace vantor
