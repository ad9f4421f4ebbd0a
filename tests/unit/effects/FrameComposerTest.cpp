// TFrameComposer: the two routes, the common tail, style 0 with and without a custom-draw
// handler, the order of hooks and invalidations, and the canvas locks of the catalogue route.
#include "effects/Effects.h"
#include "effects/FrameComposer.h"
#include "effects/FrameGeometry.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/Random.h"
#include "unit/effects/CodedPictures.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantor {
namespace {

using test::CodedColor;
using test::CodedPicture;
using test::SamePixels;

// Test harness that owns the screen and the two coded pictures: Old is coded with false and New
// with true, so SamePixels and CodedColor can tell which picture a pixel came from. Screen lives
// across Compose calls, so a later frame starts from whatever the earlier one left there.
struct Frame {
    Frame(int w, int h)
        : Screen(w, h), Old(CodedPicture(w, h, false)), New(CodedPicture(w, h, true)) {}

    // Composes one frame and logs hooks and invalidations in the order they happen.
    int Compose(int style, int progress, int step = 4) {
        // A fresh composer is built on each call, so nothing but the bitmaps and Log carries over
        // from one frame to the next.
        TFrameComposer f(Screen, Old, New);
        f.Style = style;
        f.Step = step;
        f.Progress = progress;
        f.Painting = Painting;
        // Invalidations go into the same Log as the hooks and the update, as "invalidate l,t,r,b",
        // so a test can check their order against the hooks with one vector comparison.
        f.InvalidatePictureRect = [this](const TRect& r) {
            Log.push_back("invalidate " + std::to_string(r.Left) + "," + std::to_string(r.Top) +
                          "," + std::to_string(r.Right) + "," + std::to_string(r.Bottom));
        };
        // The tests check for this entry to see whether an immediate update happened: it is
        // missing while Painting is set and on the catalogue route.
        f.Update = [this] { Log.push_back("update"); };
        f.OnBeforeNewFrame = Before;
        f.OnAfterNewFrame = After;
        f.OnCustomDraw = Custom;
        return f.NewFrame();
    }

    TBitmap Screen, Old, New;
    bool Painting = false;
    // These hooks stay empty unless a test assigns them before calling Compose.
    TFrameComposer::TCustomDrawHook Before, After, Custom;
    std::vector<std::string> Log;
};

// True when another thread can take the canvas lock at this moment.
bool FreeElsewhere(TCanvas& canvas) {
    // The try runs on a separate thread so that a lock held by the test's own thread counts as
    // taken. It unlocks only after a successful TryLock, which leaves the canvas as it was, and
    // get() waits for the answer.
    return std::async(std::launch::async,
                      [&canvas] {
                          if (!canvas.TryLock()) return false;
                          canvas.Unlock();
                          return true;
                      })
        .get();
}

TEST(FrameGeometry, MulDivRoundsHalvesAwayFromZeroAndHalfTruncates) {
    struct Case {
        int a, b, c, want;
    };
    const Case cases[] = {
        {3, 1, 2, 2},
        {-3, 1, 2, -2},
        {3, -1, 2, -2},
        {-3, -1, 2, 2},
        {1, 1, -2, -1},
        {5, 1, 4, 1},
        {7, 1, 4, 2},
        {-5, 1, 4, -1},
        {-7, 1, 4, -2},
        {2000000000, 3, 4, 1500000000},
        {46341, 46341, 46341, 46341},
        {5, 7, 0, -1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.want) << k.a << "*" << k.b << "/" << k.c;
    EXPECT_EQ(Half(-3), -1);
    EXPECT_EQ(Half(-1), 0);
    EXPECT_EQ(Half(7), 3);
}

// X and Y are MulDiv(size, progress, 100) of the rectangle's width and height, for example 40 * 35
// / 100 = 14 and 20 * 35 / 100 = 7. The offset rectangle at 100 gives 1024 and 768, which are
// extents and not coordinates.
TEST(FrameGeometry, ExtentsFollowTheLongerSide) {
    struct Case {
        TRect r;
        int step, progress, x, y, s;
    };
    const Case cases[] = {
        {{0, 0, 1024, 768}, 4, 50, 512, 384, 46},
        {{0, 0, 100, 400}, 4, 50, 50, 200, 18},
        {{10, 20, 1034, 788}, 4, 100, 1024, 768, 46},  // W, H from the rectangle's size
        {{0, 0, 40, 20}, 4, 35, 14, 7, 2},
        {{0, 0, 3, 3}, 1, 50, 2, 2, 0},  // MulDiv rounds 1.5 away from zero
        {{0, 0, 0, 5}, 4, 50, 0, 0, 0},  // no area: zero extents, no division by zero
    };
    for (const Case& c : cases) {
        const FrameGeometry g = EffectExtents(c.r, c.step, c.progress);
        EXPECT_EQ(g.X, c.x);
        EXPECT_EQ(g.Y, c.y);
        EXPECT_EQ(g.S, c.s);
        EXPECT_EQ(g.W, c.r.Right - c.r.Left);
        EXPECT_EQ(g.Progress, c.progress);
    }
}

// Hooks fire in order: before (screen holds the old picture), the pieces' invalidations, the
// tail's, after (screen holds the finished frame), then the immediate update.
TEST(FrameComposer, BuiltInRouteOrderAndWhatTheHooksSee) {
    // Style 12 at 40 x 20 and progress 35 draws a piece on each side. The two invalidations are
    // that piece and the tail's, each 8 columns wide.
    Frame f(40, 20);
    TBitmap atBefore, atAfter;
    // Before receives the new picture as pic. It snapshots the screen while the screen still holds
    // the old picture.
    f.Before = [&](TBitmap& pic, TBitmap& screen) {
        EXPECT_EQ(&pic, &f.New);
        atBefore = screen;
        f.Log.push_back("before");
    };
    f.After = [&](TBitmap&, TBitmap& screen) {
        atAfter = screen;
        f.Log.push_back("after");
    };
    // NewFrame returns the progress it was given when the style does not end the effect.
    EXPECT_EQ(f.Compose(12, 35), 35);
    EXPECT_TRUE(SamePixels(atBefore, f.Old));
    EXPECT_TRUE(SamePixels(atAfter, f.Screen));
    EXPECT_EQ(f.Log, (std::vector<std::string>{"before", "invalidate 0,0,8,20",
                                               "invalidate 32,0,40,20", "after", "update"}));
    // While a paint is in progress there is no immediate update.
    f.Log.clear();
    // Painting suppresses only the final update, so the log now ends at the After hook.
    f.Painting = true;
    f.Compose(12, 35);
    EXPECT_EQ(f.Log.back(), "after");
}

// Without a custom-draw handler, style 0 ignores progress 4: it returns 100, shows the whole new
// picture, and invalidates the whole 30 x 10 area before updating.
TEST(FrameComposer, StyleZeroWithoutHandlerShowsTheNewPictureAndEnds) {
    Frame f(30, 10);
    EXPECT_EQ(f.Compose(0, 4), 100);
    EXPECT_TRUE(SamePixels(f.Screen, f.New));
    EXPECT_EQ(f.Log, (std::vector<std::string>{"invalidate 0,0,30,10", "update"}));
}

TEST(FrameComposer, StyleZeroWithHandlerKeepsItsDrawing) {
    Frame f(30, 10);
    bool sawOld = false;
    // The handler sees the screen reset to the old picture. It copies one pixel of pic, which is
    // the new picture, so the expected frame is Old with (3,3) set to CodedColor(true, 9, 9).
    f.Custom = [&](TBitmap& pic, TBitmap& screen) {
        sawOld = SamePixels(screen, f.Old);
        screen.SetPixel(3, 3, pic.Pixel(9, 9));
    };
    EXPECT_EQ(f.Compose(0, 40), 40);
    EXPECT_TRUE(sawOld);
    TBitmap want = f.Old;
    want.SetPixel(3, 3, CodedColor(true, 9, 9));
    EXPECT_TRUE(SamePixels(f.Screen, want));
    // At 100 the tail draws the whole new picture over whatever the handler drew.
    EXPECT_EQ(f.Compose(0, 100), 100);
    EXPECT_TRUE(SamePixels(f.Screen, f.New));
}

TEST(FrameComposer, SameProgressComposesTheSameFrameWhateverCameBefore) {
    Frame f(40, 20);
    // Each pair of frames at 40 is separated by one at 75 on the shared Screen. Matching results
    // show that the frame at 40 does not build on the screen's earlier contents.
    for (int style : {9, 14, 16, 57}) {
        f.Compose(style, 40);
        const TBitmap first = f.Screen;
        f.Compose(style, 75);
        f.Compose(style, 40);
        EXPECT_TRUE(SamePixels(first, f.Screen)) << "style " << style;
    }
}

// Style 140 takes the catalogue route. Inside the Before hook, New and Screen are locked and Old
// is not. The locks are gone once NewFrame returns.
TEST(FrameComposer, CatalogueRouteHoldsNewAndScreenLocks) {
    Frame f(30, 10);
    std::vector<bool> during;
    f.Before = [&](TBitmap&, TBitmap& screen) {
        EXPECT_TRUE(SamePixels(screen, f.Old));
        during = {FreeElsewhere(f.New.Canvas()), FreeElsewhere(f.Screen.Canvas()),
                  FreeElsewhere(f.Old.Canvas())};
    };
    EXPECT_EQ(f.Compose(140, 50), 50);
    EXPECT_EQ(during, (std::vector<bool>{false, false, true}));
    // No immediate update on this route; the whole picture is invalidated.
    EXPECT_EQ(f.Log, (std::vector<std::string>{"invalidate 0,0,30,10"}));
    EXPECT_TRUE(FreeElsewhere(f.New.Canvas()));
    EXPECT_TRUE(FreeElsewhere(f.Screen.Canvas()));
}

TEST(FrameComposer, BuiltInRouteTakesNoLocks) {
    Frame f(30, 10);
    bool free = false;
    f.After = [&](TBitmap&, TBitmap&) {
        free = FreeElsewhere(f.New.Canvas()) && FreeElsewhere(f.Screen.Canvas()) &&
               FreeElsewhere(f.Old.Canvas());
    };
    // Style 5 takes the built-in route: even inside the After hook, none of the three canvases is
    // locked.
    f.Compose(5, 50);
    EXPECT_TRUE(free);
}

TEST(FrameComposer, FailingHandlerOnCatalogueRouteReleasesTheLocks) {
    Frame f(30, 10);
    f.After = [](TBitmap&, TBitmap&) { throw std::runtime_error("handler failed"); };
    // The exception from the After hook passes out of NewFrame. The checks below show that the
    // locks were still released.
    EXPECT_THROW(f.Compose(145, 30), std::runtime_error);
    EXPECT_TRUE(FreeElsewhere(f.New.Canvas()));
    EXPECT_TRUE(FreeElsewhere(f.Screen.Canvas()));
    EXPECT_TRUE(FreeElsewhere(f.Old.Canvas()));
}

// Whatever a style draws, progress 100 ends on the new picture.
TEST(FrameComposer, ProgressHundredGivesTheNewPictureForEveryStyle) {
    // One wide picture and one tall one, so both the longer-side-horizontal and
    // longer-side-vertical cases end on the new picture.
    for (const auto& [w, h] : {std::pair{40, 24}, std::pair{18, 30}}) {
        Frame f(w, h);
        for (const TStyleRow& row : StyleRows()) {
            const int style = row.Number;
            // Seeding with the style number makes the random styles repeatable for each style.
            RandSeed(uint32_t(style));
            EXPECT_EQ(f.Compose(style, 100), 100);
            EXPECT_TRUE(SamePixels(f.Screen, f.New))
                << "style " << style << " at " << w << "x" << h;
        }
    }
}

// Only the rectangle styles draw anything at progress 0 (their earlier pieces); every other
// style leaves the old picture.
TEST(FrameComposer, ProgressZeroLeavesTheOldPictureForNonRectangleStyles) {
    Frame f(40, 24);
    // Rectangle-route styles are left out here; their earlier pieces show at progress 0.
    for (int style :
         StylesWhere([](const TStyleRow& row) { return row.Route() != TStyleRoute::Rectangle; })) {
        RandSeed(uint32_t(style));
        EXPECT_EQ(f.Compose(style, 0), 0);
        EXPECT_TRUE(SamePixels(f.Screen, f.Old)) << "style " << style;
    }
}

TEST(FrameComposer, PictureWithoutAreaComposesNothingAndDoesNotFail) {
    // Default-constructed bitmaps have no area and no hooks are set. Style 0 still reports 100,
    // and every other style returns the progress of 50.
    for (int style : {0, 7, 14, 16, 57, 60, 118, 127, 140}) {
        TBitmap screen, old, neu;
        TFrameComposer f(screen, old, neu);
        f.Style = style;
        f.Progress = 50;
        EXPECT_EQ(f.NewFrame(), style == 0 ? 100 : 50);
    }
}

TEST(Effects, CatalogueHoldsEveryNameAsGiven) {
    const auto& e = Effects();
    // The catalogue holds 150 entries indexed by style minus one, so e[32] is style 33. EffectName
    // returns an empty string for 0 and 151.
    ASSERT_EQ(e.size(), 150u);
    EXPECT_STREQ(e[0].Name, "Expand from right");
    EXPECT_STREQ(e[17].Name, "Expand from bottom");
    EXPECT_STREQ(e[32].Name, "Expand from bottom");  // 33 shares 18's name
    EXPECT_STREQ(e[33].Name, "Expand in from top");  // 34 shares 25's name
    EXPECT_STREQ(e[75].Name, "Unven shred from bottom");
    EXPECT_STREQ(e[133].Name, "Push and sqeeze down");
    EXPECT_STREQ(e[144].Name, "Rectangles apear from left and disapear to right");
    EXPECT_STREQ(e[149].Name, "Rotational star");
    EXPECT_STREQ(EffectName(116), "Starburst clockwise from center");
    EXPECT_STREQ(EffectName(0), "");
    EXPECT_STREQ(EffectName(151), "");
    for (const TStyleRow& row : StyleRows()) {
        const int n = row.Number;
        EXPECT_GT(std::string(e[size_t(n - 1)].Name).size(), 3u);
        // Each row's Proc must match CatalogueProc. Only catalogue-route styles may have a
        // non-null Proc.
        EXPECT_EQ(e[size_t(n - 1)].Proc, CatalogueProc(n)) << n;
        if (row.Route() != TStyleRoute::Catalogue) {
            EXPECT_EQ(e[size_t(n - 1)].Proc, nullptr) << n;
        }
    }
}

}  // namespace
}  // namespace vantor
