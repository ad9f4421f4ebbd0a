// Frames that send only what changed: on a real (offscreen) window, after every step of a
// transition the paint buffer, which is what the screen shows, must equal the composed frame
// wherever the frame lies, for styles of every family, while the narrowed frames of the reveal,
// bar and curve styles compose far less than the whole picture.
#include "DisplayTestSupport.h"
#include "display/Vantorscreen.h"

#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace vantor {
namespace {

// Records how many pixels each paint composed.
class AreaProbe : public TVantorscreen {
  public:
    using TVantorscreen::TVantorscreen;
    int64_t lastArea = 0;

  protected:
    void Paint() override {
        lastArea = 0;
        if (PaintArea().empty()) {
            lastArea = int64_t(PaintRect().Width()) * PaintRect().Height();
        } else {
            for (const TRect& r : PaintArea()) lastArea += int64_t(r.Width()) * r.Height();
        }
        TVantorscreen::Paint();
    }
};

TPicture Pattern(int w, int h, int seed) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, RGB(uint8_t(x * 3 + seed), uint8_t(y * 5 + seed * 7), uint8_t(seed)));
    TPicture p;
    p.SetBitmap(std::move(b));
    return p;
}

// The first pixel (x, y, within the frame) where the paint buffer differs from the frame.
std::string FirstDifference(TVantorscreen& c) {
    const TBitmap& frame = c.ScreenBitmap();
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const int bx = x + c.PictureRect.Left, by = y + c.PictureRect.Top;
            if (bx < 0 || by < 0 || bx >= c.PaintBuffer().Width() || by >= c.PaintBuffer().Height())
                continue;
            if ((c.PaintBuffer().Pixel(bx, by) & 0xFFFFFF) != frame.Pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

struct TRunResult {
    bool sameEverywhere = true;
    std::string where;
    int64_t smallestMiddleArea = INT64_MAX;  // the least a frame between 20 and 80 composed
};

TRunResult Transition(int style, bool fullPaint, int w = 96, int h = 64) {
    QWidget window;
    window.resize(w + 14, h + 16);
    window.show();
    test::WaitUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
    AreaProbe c(&window);
    c.SetAlign(TAlign::alClient);
    c.SetAutoSize(false);
    c.SetCenter(true);
    c.SetColor(0x202020);
    c.SetFullPaint(fullPaint);
    c.SetThreaded(false);
    c.SetStep(5);
    // The old picture on screen first, then the new one stepped by hand.
    const TPicture oldPicture = Pattern(w, h, 1), newPicture = Pattern(w, h, 90);
    c.SetPicture(&oldPicture);
    c.SetStyle(0);
    c.Execute();
    c.Update();
    TRunResult run;
    if (c.PaintBuffer().Width() != w + 14) {
        run.sameEverywhere = false;
        run.where = "nothing painted";
        return run;
    }
    c.SetPicture(&newPicture);
    c.SetStyle(uint8_t(style));
    c.SetManual(true);
    c.Execute();
    for (int p = 5; p <= 100; p += 5) {
        c.SetProgress(p);
        c.Update();
        if (const std::string at = FirstDifference(c); !at.empty() && run.sameEverywhere) {
            run.sameEverywhere = false;
            run.where = "progress " + std::to_string(p) + " at " + at;
        }
        if (p >= 20 && p <= 80)
            run.smallestMiddleArea = std::min(run.smallestMiddleArea, c.lastArea);
    }
    c.Stop();
    return run;
}

TEST(ChangedArea, TheScreenMatchesEveryFrameOfEveryFamily) {
    const int styles[] = {5,   12,  14,  16,  31,  43, 47,  55,  57,  // rectangle pieces
                          60,  64,  84,  85,  94,  99, 110, 114, 116,
                          117,                       // bars, curves, diagonals
                          65,  78,  108, 123, 127,   // random shreds and squares
                          118, 119,                  // fade, pivot
                          128, 136, 142, 143, 149};  // catalogue procedures
    for (int style : styles) {
        const TRunResult narrowed = Transition(style, false);
        EXPECT_TRUE(narrowed.sameEverywhere) << "style " << style << ": " << narrowed.where;
    }
}

TEST(ChangedArea, RevealsBarsAndCurvesComposeLessThanTheWholePicture) {
    const int64_t whole = 320 * 200;
    for (int style : {5, 60, 84}) {
        const TRunResult narrowed = Transition(style, false, 320, 200);
        const TRunResult full = Transition(style, true, 320, 200);
        EXPECT_TRUE(full.sameEverywhere) << style;
        EXPECT_LT(narrowed.smallestMiddleArea, whole / 2) << style;
        EXPECT_GE(full.smallestMiddleArea, style == 5 ? 1 : whole) << style;
    }
}

}  // namespace
}  // namespace vantor
