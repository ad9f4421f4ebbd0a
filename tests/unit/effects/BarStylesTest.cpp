// Bars and criss-cross: the regions of the styles on a 1000 x 500 picture with Step 4 (S = 44),
// checked pixel by pixel against the bars worked out by hand.
#include "StyleTestSupport.h"
#include "effects/BarStyles.h"
#include "effects/RegionStyles.h"

#include <functional>

namespace vantor::test {
namespace {

bool EvenBand(int v) {
    return v % 10 < 5;
}

struct BarCase {
    const char* name;
    int style;
    int progress;
    std::function<bool(int x, int y)> inside;
};

void PrintTo(const BarCase& c, std::ostream* os) {
    *os << c.name;
}

class BarStyleTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarStyleTest, RegionOnWidePicture) {
    const BarCase& c = GetParam();
    const FrameGeometry g = EffectExtents({0, 0, 1000, 500}, 4, c.progress);
    const auto region = BuildStyleRegion(c.style, g);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 500, c.inside));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BarStyleTest,
    ::testing::Values(
        // hx = 500: even bars over the right half, odd rows untouched.
        BarCase{"s60_p25", 60, 25, [](int x, int y) { return EvenBand(y) && x >= 500; }},
        // hx = 960 is within S of the width: the even bars snap to full width.
        BarCase{"s60_p48", 60, 48, [](int x, int y) { return EvenBand(y); }},
        // Second phase: even bars complete, odd bars from the right over x 500..999.
        BarCase{"s60_p75", 60, 75, [](int x, int y) { return EvenBand(y) || x >= 500; }},
        BarCase{"s61_p25", 61, 25, [](int x, int y) { return EvenBand(y) && x < 500; }},
        // Left then right: the odd bars come from the right in the second phase.
        BarCase{"s62_p75", 62, 75, [](int x, int y) { return EvenBand(y) || x >= 500; }},
        BarCase{"s63_p75", 63, 75, [](int x, int y) { return EvenBand(y) || x < 500; }},
        // Half-woven: even rows from the right, odd rows from the left, no snapping.
        BarCase{"s64_p50", 64, 50, [](int x, int y) { return EvenBand(y) ? x >= 500 : x < 500; }},
        // Column bars only: even ones from the bottom, odd ones from the top, Y = 200 each.
        BarCase{"s75_p40", 75, 40, [](int x, int y) { return EvenBand(x) ? y >= 300 : y < 200; }},
        BarCase{"s72_p25", 72, 25, [](int x, int y) { return EvenBand(x) && y < 250; }},
        // Criss-cross from the bottom right: row bars from the right, column bars from the
        // bottom, 2X = 200 and 2Y = 100.
        BarCase{
            "s86_p10", 86, 10,
            [](int x, int y) { return (EvenBand(y) && x >= 800) || (EvenBand(x) && y >= 400); }},
        // Kind 3 columns with row bars from the right, one phase (X = 100, Y = 50).
        BarCase{"s94_p10", 94, 10,
                [](int x, int y) {
                    return (EvenBand(y) && x >= 900) || (EvenBand(x) ? y >= 450 : y < 50);
                }},
        // Only where bars of both builders cross: 5 x 5 squares in two corners.
        BarCase{"s99_p10", 99, 10,
                [](int x, int y) {
                    const bool grid = EvenBand(x) && EvenBand(y);
                    return grid && ((x >= 800 && y < 100) || (x < 200 && y >= 400));
                }},
        // Once 2X exceeds W - 2X the row bars of both builders overlap in a middle band.
        BarCase{"s99_p30", 99, 30,
                [](int x, int y) {
                    const bool rows = EvenBand(y) && x >= 400 && x < 600;
                    const bool a = EvenBand(x) && EvenBand(y) && x >= 400 && y < 300;
                    const bool b = EvenBand(x) && EvenBand(y) && x < 600 && y >= 200;
                    const bool cols = EvenBand(x) && y >= 200 && y < 300;
                    return rows || a || b || cols;
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BarsRegion, KindZeroAddsNothingInItsDirection) {
    EXPECT_TRUE(BarsRegion(500, 500, 1000, 0, 0, 0, 500).IsEmpty());
    // Second phase of row bars from the left; the column extent is ignored.
    const TRegion rows = BarsRegion(150, 80, 100, 0, 2, 0, 50);
    EXPECT_TRUE(RegionIs(rows, 100, 50, [](int x, int y) { return EvenBand(y) || x < 50; }));
    const TRegion cols = BarsRegion(500, 30, 100, 1, 0, 0, 50);
    EXPECT_TRUE(RegionIs(cols, 100, 50, [](int x, int y) { return EvenBand(x) && y >= 20; }));
}

TEST(BarsRegion, SnapsOnlyWhenStrictlyWithinTheStep) {
    // hx + S == W: no snap; one more pixel: snap.
    EXPECT_TRUE(RegionIs(BarsRegion(60, 0, 100, 0, 2, 40, 20), 100, 20,
                         [](int x, int y) { return EvenBand(y) && x < 60; }));
    EXPECT_TRUE(RegionIs(BarsRegion(61, 0, 100, 0, 2, 40, 20), 100, 20,
                         [](int x, int y) { return EvenBand(y); }));
}

TEST(BarsRegion, LastBarPastTheEdgeIsClipped) {
    // H = 13: the odd band 5..9 and the even band 10..12 (clipped from 10..14).
    const TRegion r = BarsRegion(100, 0, 100, 0, 3, 0, 13);
    EXPECT_TRUE(RegionIs(r, 100, 13, [](int, int) { return true; }));
    EXPECT_EQ(r.Extents(), (TRect{0, 0, 100, 13}));
}

}  // namespace
}  // namespace vantor::test
