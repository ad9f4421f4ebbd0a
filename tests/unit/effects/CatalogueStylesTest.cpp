// The catalogue styles composed through the frame composer on coded pictures, so that every
// pixel of a frame tells which picture and which pixel it came from.
#include "StyleTestSupport.h"
#include "effects/BlindStyles.h"
#include "effects/CatalogueProcs.h"
#include "effects/PatternStyles.h"
#include "effects/StyleTable.h"

#include <functional>
#include <numbers>

namespace vantor::test {
namespace {

TColor Old(int x, int y) {
    return CodedColor(false, x, y);
}
TColor New(int x, int y) {
    return CodedColor(true, x, y);
}

// Pushes on 100 x 60 at Progress 25: X = 25, Y = 15. A squeezed column i of the destination
// reads source column floor(i * sw / dw).
struct PushCase {
    const char* name;
    int style;
    std::function<TColor(int x, int y)> expected;
};

void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PushTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushTest, Frame) {
    TBitmap oldPic = CodedPicture(100, 60, false), newPic = CodedPicture(100, 60, true);
    EXPECT_TRUE(
        FrameIs(ComposeFrame(GetParam().style, 4, 25, oldPic, newPic), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PushTest,
    ::testing::Values(
        PushCase{"s128", 128,
                 [](int x, int y) { return x >= 25 ? Old(x - 25, y) : New(x + 75, y); }},
        PushCase{"s129", 129,
                 [](int x, int y) { return x < 75 ? Old(x + 25, y) : New(x - 75, y); }},
        PushCase{
            "s130", 130,
            [](int x, int y) { return x >= 25 ? Old((x - 25) * 100 / 75, y) : New(x + 75, y); }},
        PushCase{"s131", 131,
                 [](int x, int y) { return x < 75 ? Old(x * 100 / 75, y) : New(x - 75, y); }},
        PushCase{"s132", 132,
                 [](int x, int y) { return y >= 15 ? Old(x, y - 15) : New(x, y + 45); }},
        PushCase{"s133", 133,
                 [](int x, int y) { return y < 45 ? Old(x, y + 15) : New(x, y - 45); }},
        PushCase{
            "s134", 134,
            [](int x, int y) { return y >= 15 ? Old(x, (y - 15) * 60 / 45) : New(x, y + 45); }},
        PushCase{"s135", 135,
                 [](int x, int y) { return y < 45 ? Old(x, y * 60 / 45) : New(x, y - 45); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Push, WideExampleAtProgress25) {
    // 1000 x 500: columns 250..999 show the old columns 0..749, columns 0..249 the new
    // picture's columns 750..999; squeezed, the whole old picture fits into 250..999.
    TBitmap oldPic = CodedPicture(1000, 500, false), newPic = CodedPicture(1000, 500, true);
    EXPECT_TRUE(FrameIs(ComposeFrame(128, 4, 25, oldPic, newPic),
                        [](int x, int y) { return x >= 250 ? Old(x - 250, y) : New(x + 750, y); }));
    EXPECT_TRUE(FrameIs(ComposeFrame(130, 4, 25, oldPic, newPic), [](int x, int y) {
        return x >= 250 ? Old((x - 250) * 1000 / 750, y) : New(x + 750, y);
    }));
    // Early on the squeeze keeps long runs of neighbouring columns (X = 40).
    EXPECT_TRUE(FrameIs(ComposeFrame(130, 4, 4, oldPic, newPic), [](int x, int y) {
        return x >= 40 ? Old((x - 40) * 1000 / 960, y) : New(x + 960, y);
    }));
    EXPECT_TRUE(FrameIs(ComposeFrame(131, 4, 4, oldPic, newPic), [](int x, int y) {
        return x < 960 ? Old(x * 1000 / 960, y) : New(x - 960, y);
    }));
}

// Pattern styles: the frame is the new pixel wherever inside(x, y) holds, else the old one.
struct PatternCase {
    const char* name;
    int style, W, H, step, progress;
    std::function<bool(int x, int y)> inside;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.name;
}

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, Frame) {
    const PatternCase& c = GetParam();
    TBitmap oldPic = CodedPicture(c.W, c.H, false), newPic = CodedPicture(c.W, c.H, true);
    EXPECT_TRUE(FrameIs(ComposeFrame(c.style, c.step, c.progress, oldPic, newPic),
                        [&](int x, int y) { return c.inside(x, y) ? New(x, y) : Old(x, y); }));
}

bool Near(int v, int centre, int reach) {
    return v >= centre - reach && v < centre + reach;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, PatternTest,
    ::testing::Values(
        // S = 44, P = 22: slats 11 wide at x = 0, 22, ..., 990.
        PatternCase{"s136_p50", 136, 1000, 500, 4, 50, [](int x, int) { return x % 22 < 11; }},
        PatternCase{"s137_p50", 137, 500, 1000, 4, 50, [](int, int y) { return y % 22 < 11; }},
        // Step 46 on a picture twice as wide as high: S = 511 > H, so H div S is 0; the period
        // becomes the whole height and one slat grows down the picture.
        PatternCase{"s137_step46", 137, 1000, 500, 46, 50, [](int, int y) { return y < 250; }},
        PatternCase{"s138_p50", 138, 1000, 500, 4, 50,
                    [](int x, int) { return x < 250 || (x >= 500 && x < 750); }},
        PatternCase{"s139_p50", 139, 1000, 500, 4, 50,
                    [](int x, int) { return x >= 750 || (x >= 250 && x < 500); }},
        PatternCase{"s140_p50", 140, 500, 1000, 4, 50,
                    [](int, int y) { return y < 250 || (y >= 500 && y < 750); }},
        PatternCase{"s141_p10", 141, 1000, 500, 4, 10,
                    [](int, int y) { return (500 - y - 1) % 50 < 5; }},
        // a = 11, b = 5, n = 22, cw = 45, ch = 22: rectangles 22 x 10 on the grid points.
        PatternCase{"s142_p50", 142, 1000, 500, 4, 50,
                    [](int x, int y) {
                        bool cx = false, cy = false;
                        for (int k = 0; k <= 22; ++k) {
                            cx = cx || Near(x, 45 * k, 11);
                            cy = cy || Near(y, 22 * k, 5);
                        }
                        return cx && cy;
                    }},
        // P = 500 div 44 = 11, e = 2: stripes on rows 3..6, 14..17, ..., slats at 0 and 500.
        PatternCase{"s145_p50", 145, 1000, 500, 4, 50,
                    [](int x, int y) {
                        return (y % 11 >= 3 && y % 11 < 7) || x < 250 || (x >= 500 && x < 750);
                    }},
        // Period 0 again: one stripe centred on the picture, 2e = 250 rows thick.
        PatternCase{
            "s145_step46", 145, 1000, 500, 46, 50,
            [](int x, int y) { return (y >= 125 && y < 375) || x < 250 || (x >= 500 && x < 750); }},
        PatternCase{"s146_step46", 146, 1000, 500, 46, 50,
                    [](int x, int y) {
                        return (y >= 125 && y < 375) || x >= 750 || (x >= 250 && x < 500);
                    }},
        PatternCase{"s147_p50", 147, 500, 1000, 4, 50,
                    [](int x, int y) {
                        return (x % 11 >= 3 && x % 11 < 7) || y < 250 || (y >= 500 && y < 750);
                    }},
        // Turned by a quarter: the 250 x 125 rectangle stands upright, 124 wide and 250 high.
        PatternCase{"s149_p25", 149, 1000, 500, 4, 25,
                    [](int x, int y) { return Near(x, 500, 62) && Near(y, 250, 125); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Probe {
    int x, y;
    bool inside;
};

TEST(Sweep, QuarterFanFromTwelveOClock) {
    // Progress 25 on 1000 x 500: centre (500, 250), r = 560, 25 points, the last 86.4 degrees
    // clockwise from 12 o'clock.
    TBitmap oldPic = CodedPicture(1000, 500, false), newPic = CodedPicture(1000, 500, true);
    const TBitmap cw = ComposeFrame(143, 4, 25, oldPic, newPic);
    const TBitmap acw = ComposeFrame(144, 4, 25, oldPic, newPic);
    const Probe probes[] = {{600, 100, true},  {400, 100, false}, {900, 200, true},
                            {900, 230, false}, {900, 300, false}, {505, 10, true},
                            {495, 10, false},  {999, 0, true}};
    for (const Probe& p : probes) {
        EXPECT_EQ((cw.Pixel(p.x, p.y) & kNewFlag) != 0, p.inside) << p.x << "," << p.y;
        EXPECT_EQ((acw.Pixel(999 - p.x, p.y) & kNewFlag) != 0, p.inside) << p.x << "," << p.y;
    }
}

TEST(FanRegion, FewerThanThreePointsSpanNothing) {
    EXPECT_TRUE(FanRegion(50, 50, 40, 1, -std::numbers::pi / 2, 0).IsEmpty());
    EXPECT_TRUE(FanRegion(50, 50, 40, 0, -std::numbers::pi / 2, 0).IsEmpty());
    EXPECT_FALSE(FanRegion(50, 50, 40, 2, -std::numbers::pi / 2, 0).IsEmpty());
}

TEST(RotatePoints, TurnsClockwiseOnTheScreen) {
    TPoint p[3] = {{110, 50}, {100, 40}, {97, 53}};
    RotatePoints(p, 3, 100, 50, std::numbers::pi / 2);
    EXPECT_EQ(p[0], (TPoint{100, 60}));  // right of the centre turns to below it
    EXPECT_EQ(p[1], (TPoint{110, 50}));  // above turns to the right
    EXPECT_EQ(p[2], (TPoint{97, 47}));
    TPoint q[1] = {{13, -4}};
    RotatePoints(q, 1, 10, 10, std::numbers::pi);
    EXPECT_EQ(q[0], (TPoint{7, 24}));
}

TEST(RotationalStar, HalfTurnMapsTheStarOntoItself) {
    // Progress 50 on 1000 x 500: tips at (-500, 250), (500, -250), (1500, 250), (500, 750),
    // inner corners at (250, 125), (750, 125), (750, 375), (250, 375).
    TBitmap oldPic = CodedPicture(1000, 500, false), newPic = CodedPicture(1000, 500, true);
    const TBitmap frame = ComposeFrame(150, 4, 50, oldPic, newPic);
    const Probe probes[] = {{0, 0, false},  {999, 0, false},  {0, 499, false},  {999, 499, false},
                            {0, 250, true}, {500, 0, true},   {500, 250, true}, {0, 150, false},
                            {0, 200, true}, {260, 130, true}, {999, 300, true}, {830, 60, false}};
    for (const Probe& p : probes)
        EXPECT_EQ((frame.Pixel(p.x, p.y) & kNewFlag) != 0, p.inside) << p.x << "," << p.y;
}

TEST(BlindPeriod, ZeroStepExtentOrTooLargeOneGivesTheWholeSide) {
    EXPECT_EQ(BlindPeriod(1000, 44), 22);
    EXPECT_EQ(BlindPeriod(500, 511), 500);
    EXPECT_EQ(BlindPeriod(30, 0), 30);
    EXPECT_EQ(BlindPeriod(1, 1), 1);
}

TEST(RectangularShred, ZeroStepExtentCountsAsOne) {
    // S = 0 on a tiny picture: a = X, b = Y, one grid cell, rectangles on the four corners.
    const TRegion r = RectangularShredRegion(20, 10, 4, 2, 0);
    EXPECT_TRUE(
        RegionIs(r, 20, 10, [](int x, int y) { return (x < 4 || x >= 16) && (y < 2 || y >= 8); }));
    EXPECT_TRUE(RectangularShredRegion(20, 10, 0, 0, 0).IsEmpty());
}

TEST(CatalogueProc, EveryCatalogueStyleAndNoOtherHasAProcedure) {
    for (const TStyleRow& row : StyleRows())
        EXPECT_EQ(CatalogueProc(row.Number) != nullptr, row.Route() == TStyleRoute::Catalogue)
            << row.Number;
    EXPECT_EQ(CatalogueProc(StyleCount + 1), nullptr);
    EXPECT_EQ(CatalogueProc(0), nullptr);
}

}  // namespace
}  // namespace vantor::test
