// The display control's model and painting: initial values and setters, FitRect and TileDraw,
// the composition of PaintBuffer (colour, background modes, frame placement), the rule that
// only invalidated areas are composed, the paint guard, and ClearPicture.
#include "DisplayTestSupport.h"
#include "display/DisplayGeometry.h"
#include "display/Vantorscreen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vantor {
namespace {

using test::Solid;
using test::SolidPicture;

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00;

// Records what each paint was asked to cover.
class ProbeScreen : public TVantorscreen {
public:
    using TVantorscreen::TVantorscreen;
    int paints = 0;
    TRect lastArea{};

protected:
    void Paint() override {
        ++paints;
        lastArea = PaintRect();
        TVantorscreen::Paint();
    }
};

// A picture whose pixel (x, y) is RGB(x, y, 7): every position is recognisable.
TPicture Gradient(int w, int h) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, RGB(uint8_t(x), uint8_t(y), 7));
    TPicture p;
    p.SetBitmap(std::move(b));
    return p;
}

// Puts picture on screen at once (style 0 in the pumping loop completes inside Execute).
void ShowAtOnce(TVantorscreen& c, const TPicture& picture) {
    c.SetPicture(&picture);
    c.SetThreaded(false);
    c.SetStyle(0);
    c.Execute();
    ASSERT_FALSE(c.Busy());
}

TEST(DisplayControl, InitialValues) {
    TVantorscreen c;
    EXPECT_TRUE(c.AutoSize());
    EXPECT_EQ(c.BgMode(), TBackgroundMode::bmTiled);
    EXPECT_FALSE(c.Center());
    EXPECT_EQ(c.Delay(), 30);
    EXPECT_FALSE(c.Manual());
    EXPECT_FALSE(c.Reverse());
    EXPECT_FALSE(c.Stretch());
    EXPECT_FALSE(c.StretchFine());
    EXPECT_EQ(c.Step(), 4);
    EXPECT_EQ(c.Style(), 101);
    EXPECT_TRUE(c.Threaded());
    EXPECT_EQ(c.ThreadPriority(), TThreadPriority::tpNormal);
    EXPECT_EQ(c.Progress(), 0);
    EXPECT_FALSE(c.Busy());
    EXPECT_EQ(c.Width(), 100);
    EXPECT_EQ(c.Height(), 100);
    EXPECT_TRUE(c.ScreenBitmap().Empty());
    EXPECT_EQ(c.PaintBuffer().PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(c.OldBitmap(), nullptr);
    EXPECT_EQ(c.PrevPicture(), nullptr);
}

TEST(DisplayControl, StepSetterClamps) {
    TVantorscreen c;
    const std::pair<int, int> cases[] = {{0, 1},     {1, 1},     {57, 57},    {100, 100},
                                         {101, 100}, {250, 100}, {65535, 100}};
    for (auto [in, out] : cases) {
        c.SetStep(uint16_t(in));
        EXPECT_EQ(c.Step(), out) << in;
    }
}

TEST(DisplayControl, PictureChangesFireOnChangeAndAutoSize) {
    TVantorscreen c;
    int changes = 0;
    c.OnChange = [&](TGraphicControl*) { ++changes; };
    TPicture p = SolidPicture(40, 20, Blue);
    c.SetPicture(&p);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c.Width(), 40);
    EXPECT_EQ(c.Height(), 20);
    c.SetAutoSize(false);
    c.SetBounds(0, 0, 70, 70);
    c.SetAutoSize(true);  // runs AutoSizeToPicture at once
    EXPECT_EQ(c.Width(), 40);
    c.SetPicture(nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(c.Picture().HasGraphic());
}

TEST(DisplayGeometry, FitRect) {
    struct Case {
        TRect src, dst, want;
    } cases[] = {
        {{0, 0, 400, 300}, {0, 0, 800, 800}, {0, 100, 800, 700}},  // width limits
        {{0, 0, 300, 400}, {0, 0, 800, 800}, {100, 0, 700, 800}},  // height limits
        {{0, 0, 100, 100}, {0, 0, 50, 50}, {0, 0, 50, 50}},        // tie, shrink
        {{5, 5, 25, 15}, {10, 20, 110, 220}, {10, 95, 110, 145}},  // offsets kept
        {{0, 0, 3, 2}, {0, 0, 10, 10}, {0, 1, 10, 8}},             // MulDiv rounds 6.67 up
        {{0, 0, 0, 10}, {4, 4, 20, 20}, {4, 4, 4, 4}},             // no area
    };
    for (const Case& c : cases) EXPECT_EQ(FitRect(c.src, c.dst), c.want);
}

TEST(DisplayGeometry, TileDrawCoversTheRectangleFromItsCorner) {
    TBitmap target = Solid(70, 50, Red);
    const TPicture tile = Gradient(30, 20);
    TileDraw(target.Canvas(), {5, 5, 70, 50}, &tile);
    EXPECT_EQ(target.Pixel(4, 4), Red);
    EXPECT_EQ(target.Pixel(5, 5), RGB(0, 0, 7));
    EXPECT_EQ(target.Pixel(69, 49), RGB(4, 4, 7));       // column 2, row 2 of tiles
    TileDraw(target.Canvas(), {0, 0, 70, 50}, nullptr);  // nothing, no failure
}

TEST(DisplayPaint, NewControlPaintsOnlyItsColour) {
    ProbeScreen c;
    c.SetColor(Green);
    c.Refresh();
    ASSERT_EQ(c.PaintBuffer().Width(), 100);
    for (auto [x, y] : {std::pair{0, 0}, {99, 99}, {50, 20}})
        EXPECT_EQ(c.PaintBuffer().Pixel(x, y), Green);
}

TEST(DisplayPaint, BackgroundModes) {
    const TPicture big = Gradient(200, 160);
    ProbeScreen c;
    c.SetColor(Green);
    c.SetBgPicture(&big);
    c.SetBgMode(TBackgroundMode::bmCentered);  // drawn at (-50, -30), cropped on every side
    c.Refresh();
    EXPECT_EQ(c.PaintBuffer().Pixel(0, 0), RGB(50, 30, 7));
    EXPECT_EQ(c.PaintBuffer().Pixel(99, 99), RGB(149, 129, 7));

    const TPicture tile = Gradient(30, 20);
    c.SetBgPicture(&tile);
    c.SetBgMode(TBackgroundMode::bmTiled);
    c.Refresh();
    EXPECT_EQ(c.PaintBuffer().Pixel(65, 95), RGB(5, 15, 7));

    c.SetBgMode(TBackgroundMode::bmStretched);
    c.Refresh();
    EXPECT_EQ(c.PaintBuffer().Pixel(99, 99), RGB(29, 19, 7));

    c.SetBgMode(TBackgroundMode::bmNone);
    c.Refresh();
    EXPECT_EQ(c.PaintBuffer().Pixel(65, 95), Green);
}

TEST(DisplayPaint, FramePlacement) {
    ProbeScreen c;
    c.SetColor(Green);
    c.SetAutoSize(false);
    ShowAtOnce(c, SolidPicture(400, 300, Blue));
    c.SetBounds(0, 0, 800, 800);
    c.Refresh();  // Center and Stretch off: the frame sits at the top-left corner
    EXPECT_EQ(c.PaintBuffer().Pixel(0, 0), Blue);
    EXPECT_EQ(c.PaintBuffer().Pixel(399, 299), Blue);
    EXPECT_EQ(c.PaintBuffer().Pixel(400, 0), Green);

    c.SetCenter(true);  // PictureRect moves to (200, 250)
    c.Refresh();
    EXPECT_EQ(c.PictureRect, (TRect{200, 250, 600, 550}));
    EXPECT_EQ(c.PaintBuffer().Pixel(199, 250), Green);
    EXPECT_EQ(c.PaintBuffer().Pixel(200, 250), Blue);

    c.SetStretch(true);
    c.SetStretchFine(true);  // 400 x 300 in 800 x 800: (0, 100, 800, 700)
    c.Refresh();
    EXPECT_EQ(c.PaintBuffer().Pixel(0, 99), Green);
    EXPECT_EQ(c.PaintBuffer().Pixel(0, 100), Blue);
    EXPECT_EQ(c.PaintBuffer().Pixel(799, 699), Blue);
    EXPECT_EQ(c.PaintBuffer().Pixel(799, 700), Green);

    c.SetStretchFine(false);
    c.Refresh();
    EXPECT_EQ(c.PaintBuffer().Pixel(0, 0), Blue);
    EXPECT_EQ(c.PaintBuffer().Pixel(799, 799), Blue);
}

TEST(DisplayPaint, OnlyTheInvalidatedAreaIsComposed) {
    ProbeScreen c;
    c.SetAutoSize(false);
    c.SetColor(Green);
    ShowAtOnce(c, SolidPicture(40, 20, Blue));
    c.SetCenter(true);  // PictureRect (30, 40, 70, 60)
    c.Refresh();
    // Change the frame behind the control's back; only what is invalidated may show it.
    c.ScreenBitmap().Canvas().Brush.Color = Red;
    c.ScreenBitmap().Canvas().FillRect(c.ScreenBitmap().BoundsRect());
    c.InvalidatePictureRect({-100, -100, 10, 5});  // clipped to PictureRect
    c.Update();
    EXPECT_EQ(c.lastArea, (TRect{30, 40, 40, 45}));
    EXPECT_EQ(c.PaintBuffer().Pixel(30, 40), Red);
    EXPECT_EQ(c.PaintBuffer().Pixel(39, 44), Red);
    EXPECT_EQ(c.PaintBuffer().Pixel(40, 44), Blue);
    EXPECT_EQ(c.PaintBuffer().Pixel(29, 40), Green);

    c.SetStretch(true);  // 40 x 20 over the whole 100 x 100 client area
    c.Update();
    c.InvalidatePictureRect({0, 0, 20, 10});
    c.Update();
    EXPECT_EQ(c.lastArea, (TRect{0, 0, 50, 50}));
}

TEST(DisplayPaint, SettersAskForNoPaintWithoutAFrame) {
    ProbeScreen c;
    c.Refresh();
    const int before = c.paints;
    c.SetStretch(true);
    c.SetStretchFine(true);
    c.SetCenter(true);
    c.SetBgMode(TBackgroundMode::bmCentered);  // no background picture either
    c.Update();
    EXPECT_EQ(c.paints, before);
}

TEST(DisplayPaint, PaintFromAnotherThreadIsDropped) {
    ProbeScreen c;
    std::thread other([&] { c.Refresh(); });
    other.join();
    EXPECT_EQ(c.paints, 0);
    EXPECT_FALSE(c.Painting());
}

TEST(DisplayPaint, ClearPictureLeavesOnlyTheBackground) {
    ProbeScreen c;
    c.SetColor(Green);
    c.SetAutoSize(false);
    ShowAtOnce(c, SolidPicture(40, 20, Blue));

    // Refused while another party holds the frame's lock.
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        c.ScreenBitmap().Canvas().Lock();
        held = true;
        while (!release) std::this_thread::yield();
        c.ScreenBitmap().Canvas().Unlock();
    });
    while (!held) std::this_thread::yield();
    c.ClearPicture();
    release = true;
    holder.join();
    EXPECT_FALSE(c.ScreenBitmap().Empty());

    // Refused during a transition.
    c.SetManual(true);
    c.Execute();
    ASSERT_TRUE(c.Busy());
    c.ClearPicture();
    EXPECT_FALSE(c.ScreenBitmap().Empty());
    c.Stop();
    c.SetManual(false);

    c.ClearPicture();
    EXPECT_TRUE(c.ScreenBitmap().Empty());
    c.Update();
    EXPECT_EQ(c.PaintBuffer().Pixel(0, 0), Green);
    // The next transition starts from the bare background.
    c.SetManual(true);
    c.Execute();
    ASSERT_NE(c.OldBitmap(), nullptr);
    EXPECT_TRUE(test::SameBitmap(*c.OldBitmap(), Solid(40, 20, Green)));
    c.Stop();
}

}  // namespace
}  // namespace vantor
