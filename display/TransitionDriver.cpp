// The transition driver of the display control: Execute prepares the working images and starts
// an engine that steps Progress by Step towards the end (100, or 0 with Reverse), at most one
// step per Delay milliseconds. Two engines: a worker thread that only keeps time, and a loop on
// the UI thread that keeps the message queue running between steps. Every step ends in
// NewFrame, the effects layer's composition. Stop and the destructor wait for a worker while
// running what it hands over, so neither can deadlock against a worker that is mid-step.
#include "display/AnimateThread.h"
#include "display/Vantorscreen.h"
#include "effects/FrameComposer.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/UiCallQueue.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vantor {

void TCustomVantorscreen::Execute() {
    if (busy_ || !picture_->HasGraphic()) return;
    busy_ = true;
    try {
        PrepareTransition();
        if (!manual_) Animate();
    } catch (...) {
        oldBitmap_.reset();
        newBitmap_.reset();
        busy_ = false;
        throw;
    }
}

void TCustomVantorscreen::PrepareTransition() {
    TBitmap& screen = *screenBitmap_;
    screen.Canvas().Brush.Color = Color();
    screen.SetSize(picture_->Width(), picture_->Height());
    UpdatePictureRect();

    const int w = screen.Width(), h = screen.Height();
    oldBitmap_ = std::make_unique<TBitmap>(w, h, TPixelFormat::pf24bit);
    const TRect source = FrameTarget(ClientRect());
    // What the screen showed there; a part outside the last painted image keeps Color.
    oldBitmap_->Canvas().Brush.Color = Color();
    oldBitmap_->Canvas().FillRect(oldBitmap_->BoundsRect());
    if (!paintBuffer_->Empty())
        oldBitmap_->Canvas().CopyRect(oldBitmap_->BoundsRect(), *paintBuffer_, source);

    newBitmap_ = std::make_unique<TBitmap>(w, h, TPixelFormat::pf24bit);
    newBitmap_->Canvas().Brush.Color = Color();
    newBitmap_->Canvas().FillRect(newBitmap_->BoundsRect());
    picture_->DrawOn(newBitmap_->Canvas(), 0, 0);
    frameChanges_.Forget();  // the first frame is sent whole

    SetProgress(reverse_ ? 100 : 0);
}

void TCustomVantorscreen::SetProgress(int value) {
    value = std::clamp(value, 0, 100);
    if (!busy_ || value == progress_) return;
    if (value < progress_ && !painting_)
        InvalidatePictureRect({0, 0, screenBitmap_->Width(), screenBitmap_->Height()});
    progress_ = uint8_t(value);
    ++inFrame_;
    try {
        NewFrame();
        if (OnProgress && !destroying_) OnProgress(this);
    } catch (...) {
        FinishFrame();
        throw;
    }
    FinishFrame();
}

// A Stop asked for by a handler of the frame runs once the frame is done: the composition may
// still use the working images after the handler returns, and a worker that handed this step
// over cannot be waited for from inside it.
void TCustomVantorscreen::FinishFrame() {
    if (--inFrame_ > 0 || !stopAfterFrame_) return;
    stopAfterFrame_ = false;
    if (worker_) {
        quietComplete_ = true;  // the worker ends at its next check and hands over DoComplete
        worker_->Terminate();
    } else {
        Stop();
    }
}

void TCustomVantorscreen::NewFrame() {
    if (!oldBitmap_ || !newBitmap_) return;
    TFrameComposer composer(*screenBitmap_, *oldBitmap_, *newBitmap_);
    composer.Style = style_;
    composer.Step = step_;
    composer.Progress = progress_;
    composer.Painting = painting_;
    composer.InvalidatePictureRect = [this](const TRect& r) { InvalidatePictureRect(r); };
    // A stretched frame reaches the screen through rounded scaling: send it whole.
    if (!fullPaint_ && !stretch_) {
        composer.Changes = &frameChanges_;
        composer.InvalidatePictureRects = [this](const std::vector<TRect>& rects) {
            InvalidatePictureRects(rects);
        };
    }
    composer.Update = [this] { Update(); };
    auto bind = [this](const TCustomDrawEvent& event) -> TFrameComposer::TCustomDrawHook {
        if (!event) return {};
        return [this, &event](TBitmap& picture, TBitmap& screen) { event(this, picture, screen); };
    };
    composer.OnBeforeNewFrame = bind(OnBeforeNewFrame);
    composer.OnAfterNewFrame = bind(OnAfterNewFrame);
    composer.OnCustomDraw = bind(OnCustomDraw);
    progress_ = uint8_t(composer.NewFrame());
}

void TCustomVantorscreen::StepFrame() {
    const int p = progress_, s = step_;
    if (reverse_)
        SetProgress(p < s ? 0 : p - s);
    else
        SetProgress(p + s);
}

bool TCustomVantorscreen::EndReached() const {
    return reverse_ ? progress_ == 0 : progress_ == 100;
}

void TCustomVantorscreen::ReapWorkers(bool all) {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (all || (*it)->Ended()) {
            (*it)->WaitFor();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void TCustomVantorscreen::Animate() {
    if (threaded_) {
        ReapWorkers(false);
        workers_.push_back(std::make_unique<TAnimateThread>(*this, threadPriority_));
        worker_ = workers_.back().get();
        return;
    }
    if (pumping_) return;  // resumed from inside the running loop: that loop carries on
    pumping_ = true;
    bool done = false;
    try {
        do {
            const uint32_t t0 = TUiCallQueue::TickCount();
            StepFrame();
            done = EndReached();
            if (done) break;
            // Keep input, timers and paints going for the rest of the Delay.
            while (TUiCallQueue::TickCount() - t0 <= delay_ && busy_ && !manual_ && !stopping_) {
                TUiCallQueue::ProcessMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } while (busy_ && !manual_ && !stopping_);
    } catch (...) {
        pumping_ = false;
        throw;
    }
    pumping_ = false;
    if (done && busy_) DoComplete();
}

void TCustomVantorscreen::DoComplete(TAnimateThread* sender) {
    // A worker that was replaced (paused and resumed before its pause completed) has no say.
    if (sender && sender != worker_) return;
    worker_ = nullptr;
    const bool stopping = stopping_ || quietComplete_;
    quietComplete_ = false;
    if (!stopping && manual_) return;  // paused: Busy and the working images stay
    if (sender && sender->Paused() && !stopping && !destroying_ && busy_) {
        Animate();  // Manual was cleared again before this pause completed: carry on
        return;
    }
    busy_ = false;
    newBitmap_.reset();
    oldBitmap_.reset();
    if (OnComplete && !destroying_ && !stopping) OnComplete(this);
}

void TCustomVantorscreen::Stop() {
    if (!busy_ || stopping_) return;
    if (inFrame_ > 0) {
        stopAfterFrame_ = true;
        return;
    }
    stopping_ = true;
    try {
        if (TAnimateThread* w = worker_) {
            w->Terminate();
            ReapWorkers(true);
            if (busy_) DoComplete();  // the worker's own hand-over failed
        } else {
            DoComplete();
        }
    } catch (...) {
        stopping_ = false;
        throw;
    }
    stopping_ = false;
}

void TCustomVantorscreen::SetManual(bool value) {
    if (value == manual_) return;
    manual_ = value;
    if (!busy_) {
        progress_ = reverse_ ? 100 : 0;
    } else if (!value && !worker_) {
        Animate();
    }
}

}  // namespace vantor
