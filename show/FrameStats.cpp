// Frame statistics (see FrameStats.h). The round trip to the X server (platform/ui/ServerSync.h)
// goes through Qt's own connection, so it waits exactly for what the paint sent.
#include "show/FrameStats.h"

#include "display/Vantorscreen.h"
#include "platform/ui/ServerSync.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace vantor {

namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

double Max(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // For {1, 3, 5, 7}, n is 4 and the result is (3 + 5) / 2 = 4; an odd count takes the middle
    // element.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

std::unique_ptr<TFrameStats> TFrameStats::FromEnvironment() {
    const char* file = std::getenv("VANTOR_STATS");
    // An empty value counts as unset, so no recorder is made.
    if (!file || !*file) return nullptr;
    return std::make_unique<TFrameStats>(file);
}

void TFrameStats::Attach(TVantorscreen& display) {
    // The hooks are assigned, so any handlers already on the display are replaced; the lambdas
    // keep this and display, which must both stay alive while the display can fire them.
    display.OnBeforeNewFrame = [this](TCustomVantorscreen*, TBitmap&, TBitmap&) {
        ComposeStarted();
    };
    display.OnAfterNewFrame = [this](TCustomVantorscreen*, TBitmap&, TBitmap&) {
        ComposeFinished();
    };
    display.OnProgress = [this, &display](TGraphicControl*) {
        // Styles drawn through the catalogue leave the paint to the event loop; bring it
        // forward so that every frame is timed the same way.
        display.Update();
        // The round trip after Update makes the paint time end when the server has handled the
        // frame, not when its requests were queued.
        SyncWithServer();
        FramePainted();
    };
}

void TFrameStats::TransitionStarted(int style, const std::string& picture, bool fullPaint,
                                    const std::string& route) {
    style_ = style;
    route_ = route;
    fullPaint_ = fullPaint;
    picture_ = picture;
    compose_.clear();
    paint_.clear();
    steps_.clear();
    // Cleared so that a frame left half-recorded by the previous transition is not painted into
    // this one.
    inFrame_ = false;
    transitionStart_ = Clock::now();
}

void TFrameStats::ComposeStarted() {
    composeStart_ = Clock::now();
    inFrame_ = true;
}

void TFrameStats::ComposeFinished() {
    // Without a preceding ComposeStarted, start and end are taken back to back, so the compose
    // time comes out close to zero.
    if (!inFrame_) composeStart_ = Clock::now();
    composeEnd_ = Clock::now();
    compose_.push_back(Ms(composeEnd_ - composeStart_));
    inFrame_ = true;
}

void TFrameStats::FramePainted() {
    if (!inFrame_) return;  // a step that composed nothing
    const Clock::time_point now = Clock::now();
    paint_.push_back(Ms(now - composeEnd_));
    // The first painted frame has nothing to step from, so steps holds one entry fewer than paint:
    // three painted frames give two steps. Testing the size of paint rather than lastPainted_ also
    // keeps the first frame of a new transition from measuring against the last one of the
    // previous transition.
    if (paint_.size() > 1) steps_.push_back(Ms(now - lastPainted_));
    lastPainted_ = now;
    inFrame_ = false;
}

std::string TFrameStats::Line() const {
    std::vector<double> frames;
    // Frames pair compose and paint by index, up to the shorter list, so a composed frame that was
    // never painted is left out.
    for (size_t i = 0; i < std::min(compose_.size(), paint_.size()); ++i)
        frames.push_back(compose_[i] + paint_[i]);
    char line[256];
    std::snprintf(line, sizeof line,
                  "style=%d steps=%zu compose_mean=%.3f compose_max=%.3f paint_mean=%.3f "
                  "paint_max=%.3f frame_median=%.3f step_median=%.3f wall=%.1f full=%d",
                  style_, compose_.size(), Mean(compose_), Max(compose_), Mean(paint_), Max(paint_),
                  Median(frames), Median(steps_), wallMs_, fullPaint_ ? 1 : 0);
    std::string text = line;
    // The route is written only when one was given.
    if (!route_.empty()) text += " route=" + route_;
    // Every frame's time, so that medians over many transitions can be taken exactly.
    text += " frames=";
    for (size_t i = 0; i < frames.size(); ++i) {
        // A comma goes before every value but the first.
        std::snprintf(line, sizeof line, i ? ",%.3f" : "%.3f", frames[i]);
        text += line;
    }
    return text + " picture=" + picture_;
}

bool TFrameStats::TransitionDone() {
    // The wall time ends here, when the caller reports completion, and is stored before Line reads
    // it.
    wallMs_ = Ms(Clock::now() - transitionStart_);
    // Append mode adds one line per transition to whatever the file already holds.
    FILE* f = std::fopen(fileName_.c_str(), "a");
    if (!f) return false;
    const std::string line = Line() + "\n";
    const bool ok = std::fputs(line.c_str(), f) >= 0;
    // False when either the write or the close failed.
    return std::fclose(f) == 0 && ok;
}

}  // namespace vantor
