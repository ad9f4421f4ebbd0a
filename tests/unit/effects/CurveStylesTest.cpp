// Curved and circular reveals: points well away from the curved edges, worked out from the
// ellipses by hand, on wide pictures where the narrowing and lowering of the ellipse matter.
#include "StyleTestSupport.h"
#include "effects/RegionStyles.h"

#include <vector>

namespace vantor::test {
namespace {

struct Probe {
    int x, y;
    bool inside;
};

struct CurveCase {
    const char* name;
    int style, W, H, progress;
    std::vector<Probe> probes;
};

void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name;
}

class CurveStyleTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveStyleTest, Probes) {
    const CurveCase& c = GetParam();
    const auto region = BuildStyleRegion(c.style, EffectExtents({0, 0, c.W, c.H}, 4, c.progress));
    ASSERT_TRUE(region.has_value());
    for (const Probe& p : c.probes)
        EXPECT_EQ(region->Contains(p.x, p.y), p.inside) << "at (" << p.x << ", " << p.y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Styles, CurveStyleTest,
    ::testing::Values(
        // RR(0, 0, 1000, 500, 900, 450): touches the edges' middles, leaves the corners.
        CurveCase{"s84_p50",
                  84,
                  1000,
                  500,
                  50,
                  {{500, 0, true},
                   {0, 250, true},
                   {999, 250, true},
                   {500, 499, true},
                   {500, 250, true},
                   {0, 0, false},
                   {999, 0, false},
                   {0, 499, false},
                   {999, 499, false},
                   {40, 40, false}}},
        // The shrinking shape still covers the whole picture.
        CurveCase{"s85_p30",
                  85,
                  1000,
                  500,
                  30,
                  {{0, 0, false},
                   {999, 0, false},
                   {0, 499, false},
                   {999, 499, false},
                   {500, 250, false}}},
        CurveCase{"s85_p40",
                  85,
                  1000,
                  500,
                  40,
                  {{0, 0, true}, {999, 499, true}, {500, 250, false}, {500, 0, false}}},
        // Only RR(490, 245, 510, 255, 18, 9) keeps the old picture.
        CurveCase{"s85_p99",
                  85,
                  1000,
                  500,
                  99,
                  {{500, 250, false},
                   {495, 247, false},
                   {480, 250, true},
                   {500, 240, true},
                   {0, 0, true},
                   {491, 245, true}}},
        // Ellipse 2W high lowered to H + 10: the middle leads at x = 2X, the ends lag W
        // behind (row 0 reaches about x = 436 at Progress 50).
        CurveCase{"s58_p50_wide",
                  58,
                  1000,
                  100,
                  50,
                  {{990, 50, true}, {400, 0, true}, {500, 0, false}, {500, 99, false}}},
        CurveCase{
            "s59_p50_wide", 59, 1000, 100, 50, {{9, 50, true}, {599, 0, true}, {499, 0, false}}},
        // 2H = 200 fits in W + 10: a straight bottom edge at y = 50 between corners of radius
        // 100 (the ellipse's centre is (95, -50)).
        CurveCase{"s69_p25_wide",
                  69,
                  1000,
                  100,
                  25,
                  {{500, 49, true},
                   {200, 49, true},
                   {500, 50, false},
                   {0, 49, false},
                   {999, 49, false},
                   {50, 0, true},
                   {0, 0, false}}},
        CurveCase{"s70_p25_wide",
                  70,
                  1000,
                  100,
                  25,
                  {{500, 50, true}, {500, 49, false}, {0, 50, false}, {50, 99, true}}},
        // At Progress 50 the boundary runs from (W, 0) to (0, H).
        CurveCase{
            "s80_p50",
            80,
            1000,
            500,
            50,
            {{0, 0, true}, {900, 20, true}, {20, 450, true}, {999, 499, false}, {900, 300, false}}},
        CurveCase{"s81_p50", 81, 1000, 500, 50, {{999, 0, true}, {100, 20, true}, {0, 499, false}}},
        CurveCase{
            "s82_p50", 82, 1000, 500, 50, {{0, 499, true}, {900, 480, true}, {999, 0, false}}},
        // Style 83's corner is a circle of radius H: (150, 150) lies inside it, though outside
        // the 2W x 2H corner its siblings use.
        CurveCase{
            "s83_p50",
            83,
            1000,
            500,
            50,
            {{150, 150, true}, {50, 50, false}, {999, 499, true}, {700, 0, true}, {5, 499, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveStyles, EveryCurveCoversThePictureAtTheEndAndNothingAtTheStart) {
    for (int style : {58, 59, 69, 70, 80, 81, 82, 83, 84, 85}) {
        SCOPED_TRACE(style);
        const auto end = BuildStyleRegion(style, EffectExtents({0, 0, 60, 40}, 4, 100));
        ASSERT_TRUE(end.has_value());
        EXPECT_TRUE(RegionIs(*end, 60, 40, [](int, int) { return true; }));
        const auto start = BuildStyleRegion(style, EffectExtents({0, 0, 60, 40}, 4, 0));
        ASSERT_TRUE(start.has_value());
        EXPECT_TRUE(RegionIs(*start, 60, 40, [](int, int) { return false; }));
    }
}

}  // namespace
}  // namespace vantor::test
