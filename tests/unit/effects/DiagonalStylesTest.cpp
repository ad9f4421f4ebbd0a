// Diagonal, sweep, starburst and triangular-shred styles: the triangles' interiors and the
// pixels well outside them, on a 1000 x 500 picture.
#include "StyleTestSupport.h"
#include "effects/DiagonalStyles.h"
#include "effects/RegionStyles.h"

#include <cmath>
#include <functional>

namespace vantor::test {
namespace {

// Side of the line (ax, ay)-(bx, by) on which the pixel centre (x, y) lies, scaled to pixels;
// pixels closer than 1.5 to an edge are left out of the comparisons below.
double Side(int x, int y, double ax, double ay, double bx, double by) {
    const double px = x + 0.5, py = y + 0.5;
    return ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / std::hypot(bx - ax, by - ay);
}

// -1 outside, +1 inside, 0 too close to call, for the triangle (a, b, c).
int InTriangle(int x, int y, double ax, double ay, double bx, double by, double cx, double cy) {
    double s[3] = {Side(x, y, ax, ay, bx, by), Side(x, y, bx, by, cx, cy),
                   Side(x, y, cx, cy, ax, ay)};
    const double orient = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) > 0 ? 1 : -1;
    double worst = 1e9;
    for (double v : s) worst = std::min(worst, v * orient);
    if (worst > 1.5) return 1;
    if (worst < -1.5) return -1;
    return 0;
}

struct Tri {
    double ax, ay, bx, by, cx, cy;
};

struct DiagonalCase {
    const char* name;
    int style, progress;
    std::vector<Tri> triangles;  // the expected region, as a union
};

void PrintTo(const DiagonalCase& c, std::ostream* os) {
    *os << c.name;
}

class DiagonalStyleTest : public ::testing::TestWithParam<DiagonalCase> {};

TEST_P(DiagonalStyleTest, MatchesTrianglesAwayFromTheirEdges) {
    const DiagonalCase& c = GetParam();
    const auto region = BuildStyleRegion(c.style, EffectExtents({0, 0, 1000, 500}, 4, c.progress));
    ASSERT_TRUE(region.has_value());
    for (int y = 0; y < 500; y += 3)
        for (int x = 0; x < 1000; x += 3) {
            int verdict = -1;
            for (const Tri& t : c.triangles) {
                const int v = InTriangle(x, y, t.ax, t.ay, t.bx, t.by, t.cx, t.cy);
                if (v > 0) verdict = 1;
                if (v == 0 && verdict < 0) verdict = 0;
            }
            if (verdict == 0) continue;
            ASSERT_EQ(region->Contains(x, y), verdict > 0) << "at (" << x << ", " << y << ")";
        }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DiagonalStyleTest,
    ::testing::Values(
        DiagonalCase{"s110_p25", 110, 25, {{0, 0, 500, 0, 0, 250}}},
        DiagonalCase{"s111_p25", 111, 25, {{1000, 0, 500, 0, 1000, 250}}},
        DiagonalCase{"s112_p50", 112, 50, {{0, 500, 1000, 500, 0, 0}}},
        DiagonalCase{"s113_p75", 113, 75, {{1000, 500, -500, 500, 1000, -250}}},
        DiagonalCase{"s114_p40", 114, 40, {{0, 500, 0, 0, 400, 500}, {1000, 500, 1000, 0, 600, 0}}},
        DiagonalCase{
            "s115_p40", 115, 40, {{1000, 0, 0, 0, 1000, 200}, {1000, 500, 0, 500, 0, 300}}},
        DiagonalCase{"s116_p50",
                     116,
                     50,
                     {{500, 250, 0, 500, 0, 250},
                      {0, 0, 500, 0, 500, 250},
                      {500, 500, 500, 250, 1000, 500},
                      {500, 250, 1000, 0, 1000, 250}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriangularShred, EachCellsTriangleReachesAcrossItsCellAtHalfway) {
    // a = 100, b = 50: the cells are 100 x 50 and each triangle's legs span its own cell.
    const auto region = BuildStyleRegion(117, EffectExtents({0, 0, 1000, 500}, 4, 50));
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 500, [&](int x, int y) {
        const double u = (x % 100 + 0.5) / 100.0, v = (y % 50 + 0.5) / 50.0;
        if (std::abs(u + v - 1.0) < 0.03) return region->Contains(x, y);  // on the edge
        return u + v < 1.0;
    }));
}

TEST(TriangularShred, TrianglesCoverEveryCellAtTheEnd) {
    const auto region = BuildStyleRegion(117, EffectExtents({0, 0, 1000, 500}, 4, 100));
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 500, [](int, int) { return true; }));
}

TEST(TriangleRegion, DegenerateTriangleIsEmpty) {
    EXPECT_TRUE(TriangleRegion(0, 0, 10, 0, 20, 0).IsEmpty());
    EXPECT_TRUE(TriangleRegion(5, 5, 5, 5, 5, 5).IsEmpty());
    EXPECT_FALSE(TriangleRegion(0, 0, 10, 0, 0, 10).IsEmpty());
}

}  // namespace
}  // namespace vantor::test
