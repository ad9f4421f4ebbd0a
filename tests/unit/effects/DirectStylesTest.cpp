// Fade and pivots: the byte arithmetic of the fade, the rounding of the pivot kernel, and the
// frames of the styles on small pictures.
#include "StyleTestSupport.h"
#include "effects/DirectStyles.h"
#include "effects/FadeStyle.h"
#include "effects/PivotStyle.h"
#include "effects/StyleKernels.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace vantor::test {
namespace {

// Rows of bytes: 0, 1, 2, ... 255 repeated, against the same bytes reversed or equal.
TBitmap Ramp(int w, int h, bool reversed) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int i = 0; i < 3 * w; ++i) {
            const int v = (i + 7 * y) % 256;
            row[i] = uint8_t(reversed ? 255 - v : v);
        }
    }
    return b;
}

class FadeTest : public ::testing::TestWithParam<int> {};

TEST_P(FadeTest, EveryByteIsTheSumOfTwoTruncatedProducts) {
    const int p = GetParam();
    for (bool reversed : {false, true}) {
        TBitmap screen = Ramp(97, 5, false);
        const TBitmap oldPic = screen;
        const TBitmap newPic = Ramp(97, 5, reversed);
        BlendPictures(screen, newPic, p);
        for (int y = 0; y < 5; ++y)
            for (int i = 0; i < 3 * 97; ++i) {
                const int s = oldPic.ScanLine(y)[i], n = newPic.ScanLine(y)[i];
                ASSERT_EQ(screen.ScanLine(y)[i], s * (100 - p) / 100 + n * p / 100)
                    << "p " << p << " byte " << i << " row " << y;
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, FadeTest, ::testing::Values(0, 1, 30, 50, 99, 100));

TEST(Fade, EqualBytesAtHalfwayComeOutOneLower) {
    TBitmap screen(1, 1), newPic(1, 1);
    screen.SetPixel(0, 0, RGB(255, 255, 1));
    newPic.SetPixel(0, 0, RGB(255, 255, 1));
    BlendPictures(screen, newPic, 50);
    EXPECT_EQ(screen.Pixel(0, 0), RGB(254, 254, 0));
}

TEST(Fade, FrameIsNotCumulative) {
    TBitmap oldPic = Ramp(33, 7, false), newPic = Ramp(33, 7, true);
    const TBitmap direct = ComposeFrame(118, 4, 30, oldPic, newPic);
    TBitmap screen(33, 7);
    TFrameComposer composer(screen, oldPic, newPic);
    composer.Style = 118;
    for (int p : {60, 90, 30}) {
        composer.Progress = p;
        composer.NewFrame();
    }
    EXPECT_TRUE(SamePixels(screen, direct));
    const TBitmap zero = ComposeFrame(118, 4, 0, oldPic, newPic);
    EXPECT_TRUE(SamePixels(zero, oldPic));
}

TEST(PivotRow, RoundsHalvesToEven) {
    // c = s = 0.5 about (0, 0), row dy = 0: sx = nearest(0.5 x), sy = nearest(0.5 x).
    // x = 1, 3, 5, 7 give 0.5, 1.5, 2.5, 3.5 -> 0, 2, 2, 4.
    TBitmap src(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) src.SetPixel(x, y, RGB(uint8_t(x), uint8_t(y), 9));
    TBitmap dst(8, 1);
    PivotRow(dst.ScanLine(0), 8, 0, 0, 0, 0.5, 0.5, src.Bits(), src.Pitch(), 8, 8, 3);
    const int expected[8] = {0, 0, 1, 2, 2, 2, 3, 4};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(dst.Pixel(x, 0), RGB(uint8_t(expected[x]), uint8_t(expected[x]), 9)) << x;
}

TEST(Pivot, EveryPixelFollowsTheTurnAtEveryProgress) {
    // Reference: each pixel computed on its own with nearbyint, bounds checked one by one.
    const int W = 37, H = 23;
    TBitmap oldPic = CodedPicture(W, H, false), newPic = CodedPicture(W, H, true);
    // Each pivot style with the point it turns about.
    const std::tuple<int, int, int> pivots[] = {
        {119, -1, -1}, {120, -1, H}, {121, W, -1}, {122, W, H}};
    for (const auto& [style, cx, cy] : pivots)
        for (int p = 0; p <= 100; ++p) {
            TBitmap screen = oldPic;
            DrawDirectStyle(style, EffectExtents({0, 0, W, H}, 4, p), screen, newPic);
            const double theta = (100 - p) * std::numbers::pi / 200;
            const double c = std::cos(theta), s = std::sin(theta);
            ASSERT_TRUE(FrameIs(screen,
                                [&](int x, int y) {
                                    const double dx = x - cx, dy = y - cy;
                                    const int sx = int(std::nearbyint(dx * c - dy * s)) + cx;
                                    const int sy = int(std::nearbyint(dx * s + dy * c)) + cy;
                                    const bool in = sx >= 0 && sx < W && sy >= 0 && sy < H;
                                    return in ? CodedColor(true, sx, sy) : CodedColor(false, x, y);
                                }))
                << "style " << style << " progress " << p;
        }
}

TEST(Pivot, AtProgressZeroEveryPivotShowsOnlyTheOldPicture) {
    for (int style : {119, 120, 121, 122})
        for (auto [w, h] : {std::pair{40, 30}, std::pair{30, 40}, std::pair{1, 1}}) {
            TBitmap oldPic = CodedPicture(w, h, false), newPic = CodedPicture(w, h, true);
            TBitmap screen = oldPic;
            DrawDirectStyle(style, EffectExtents({0, 0, w, h}, 4, 0), screen, newPic);
            EXPECT_TRUE(SamePixels(screen, oldPic)) << style << " " << w << "x" << h;
        }
}

TEST(Pivot, TopLeftAtHalfwayFillsTheWedgeAboveTheDiagonal) {
    // Turned by 45 degrees about (-1, -1): pixels with x > y show the new picture out to where
    // x + y reaches about 1.41 H; the others keep the old one.
    TBitmap oldPic = CodedPicture(60, 40, false), newPic = CodedPicture(60, 40, true);
    const TBitmap frame = ComposeFrame(119, 4, 50, oldPic, newPic);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            const bool isNew = (frame.Pixel(x, y) & kNewFlag) != 0;
            if (x < y) {
                EXPECT_FALSE(isNew) << x << "," << y;
            }
            if (x > y + 1 && x + y < 52) {
                EXPECT_TRUE(isNew) << x << "," << y;
            }
            if (x + y > 60) {
                EXPECT_FALSE(isNew) << x << "," << y;
            }
        }
    // (10, 0): dx = 11, dy = 1 turn to nearest(7.07) - 1 = 6 and nearest(8.49) - 1 = 7.
    EXPECT_EQ(frame.Pixel(10, 0), CodedColor(true, 6, 7)) << Describe(frame.Pixel(10, 0));
}

TEST(Pivot, AngleRunsFromAQuarterTurnToNothing) {
    EXPECT_DOUBLE_EQ(PivotAngle(0), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(PivotAngle(50), std::numbers::pi / 4);
    EXPECT_DOUBLE_EQ(PivotAngle(100), 0.0);
    // At theta 0 the picture is in place: every pixel is its own new pixel.
    TBitmap oldPic = CodedPicture(9, 7, false), newPic = CodedPicture(9, 7, true);
    TBitmap screen = oldPic;
    DrawDirectStyle(122, EffectExtents({0, 0, 9, 7}, 4, 100), screen, newPic);
    EXPECT_TRUE(SamePixels(screen, newPic));
}

TEST(Pivot, BottomRightAtHalfwayMirrorsTheTopLeft) {
    // About (W, H) the wedge lies below the anti-diagonal from the bottom-right corner.
    TBitmap oldPic = CodedPicture(40, 40, false), newPic = CodedPicture(40, 40, true);
    const TBitmap tl = ComposeFrame(119, 4, 50, oldPic, newPic);
    const TBitmap br = ComposeFrame(122, 4, 50, oldPic, newPic);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ((tl.Pixel(x, y) & kNewFlag) != 0, (br.Pixel(39 - x, 39 - y) & kNewFlag) != 0)
                << x << "," << y;
}

}  // namespace
}  // namespace vantor::test
