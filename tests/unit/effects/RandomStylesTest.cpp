// Shreds, speckles and random squares. The expected regions are worked out by replaying the
// shared generator from the same seed in the documented order of draws, so these tests pin
// down both the geometry and the order in which the builders draw.
#include "StyleTestSupport.h"
#include "effects/RegionStyles.h"
#include "effects/ShredStyles.h"
#include "effects/SpeckleStyles.h"
#include "platform/system/Random.h"

#include <algorithm>
#include <vector>

namespace vantor::test {
namespace {

constexpr uint32_t kSeed = 20240613;

std::optional<TRegion> Build(int style, int W, int H, int progress) {
    return BuildStyleRegion(style, EffectExtents({0, 0, W, H}, 4, progress));
}

// Pairs (r1, r2) drawn below n, `count` times, from kSeed.
std::vector<std::pair<int, int>> ReplayPairs(int count, uint32_t n) {
    RandSeed(kSeed);
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < count; ++i) {
        const int r1 = int(Rand(n));
        const int r2 = int(Rand(n));
        pairs.emplace_back(r1, r2);
    }
    return pairs;
}

TEST(ShredStyles, StripsFromTheRightStartWhereTheDrawsSay) {
    // Style 65, 1000 x 500 at Progress 50: X = 500, J = 142, 100 strips of 5 rows.
    const auto pairs = ReplayPairs(100, 142);
    const uint32_t after = RandState();
    RandSeed(kSeed);
    const auto region = Build(65, 1000, 500, 50);
    EXPECT_EQ(RandState(), after);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 500, [&](int x, int y) {
        const auto [r1, r2] = pairs[size_t(y / 5)];
        return x >= 500 + r1 - r2;
    }));
    for (const auto& [r1, r2] : pairs) {
        EXPECT_GE(500 + r1 - r2, 359);
        EXPECT_LE(500 + r1 - r2, 641);
    }
}

TEST(ShredStyles, StripsOverlapByTheRowsLeftOverOnA503HighPicture) {
    // 503 mod 5 = 3: strips start every 5 rows (0..500, 101 of them) and are 8 rows high.
    const auto pairs = ReplayPairs(101, 142);
    RandSeed(kSeed);
    const auto region = Build(65, 1000, 503, 50);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 503, [&](int x, int y) {
        int start = 1 << 30;
        for (int k = 0; k < 101; ++k)
            if (5 * k <= y && y < 5 * k + 8)
                start = std::min(start, 500 + pairs[size_t(k)].first - pairs[size_t(k)].second);
        return x >= start;
    }));
}

TEST(ShredStyles, OutFromTheMiddleDrawsFourPerStrip) {
    // Style 67: (half(500 + r1 - r2), .., 500) then (500, .., half(1500 + r3 - r4)).
    const auto draws = ReplayPairs(200, 142);
    RandSeed(kSeed);
    const auto region = Build(67, 1000, 500, 50);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 500, [&](int x, int y) {
        const auto [r1, r2] = draws[size_t(2 * (y / 5))];
        const auto [r3, r4] = draws[size_t(2 * (y / 5) + 1)];
        return x >= Half(500 + r1 - r2) && x < Half(1500 + r3 - r4);
    }));
}

TEST(ShredStyles, ColumnStripsFromTheTop) {
    // Style 77, Y = 250, J = 500 div 7 = 71, one column strip per 5 columns.
    const auto pairs = ReplayPairs(200, 71);
    RandSeed(kSeed);
    const auto region = Build(77, 1000, 500, 50);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 500, [&](int x, int y) {
        const auto [r1, r2] = pairs[size_t(x / 5)];
        return y < 250 + r1 - r2;
    }));
}

TEST(ShredStyles, CompleteStripsStillDrawButAreNotRagged) {
    // At the end J is 0: every strip spans the picture, and each still takes two draws.
    RandSeed(kSeed);
    for (int i = 0; i < 2 * 100; ++i) Rand(0);
    const uint32_t after = RandState();
    RandSeed(kSeed);
    const auto region = Build(66, 1000, 500, 100);
    EXPECT_EQ(RandState(), after);
    EXPECT_TRUE(RegionIs(*region, 1000, 500, [](int, int) { return true; }));
}

TEST(SpeckleStyles, CellsAheadOfTheFrontFollowTheDraws) {
    // Style 123 at Progress 50: E = 100, f = 5, n = 20, t = 15; solid strips from x = 500,
    // 5 rows high every 2 rows. Rows 0 and 1 belong to the first strip only.
    RandSeed(kSeed);
    std::vector<bool> cell(21);
    for (int i = 20; i >= 1; --i) cell[size_t(i)] = Rand(uint32_t(i)) <= (i <= 15 ? 1u : 0u);
    RandSeed(kSeed);
    for (int i = 0; i < 250 * 20; ++i) Rand(1);  // 250 strips, 20 draws each
    const uint32_t after = RandState();
    RandSeed(kSeed);
    const auto region = Build(123, 1000, 500, 50);
    EXPECT_EQ(RandState(), after);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1000, 2, [&](int x, int) {
        if (x >= 500) return true;
        const int i = (500 - x + 4) / 5;  // x in [500 - 5i, 505 - 5i)
        return i <= 20 && cell[size_t(i)];
    }));
    // The two cells next to the front are always added; nothing lies beyond the zone.
    EXPECT_TRUE(RegionIs(*region, 1000, 500, [&](int x, int y) {
        if (x >= 490) return true;
        if (x < 400) return false;
        return region->Contains(x, y);
    }));
}

TEST(SpeckleStyles, ColumnStripsFromTheBottom) {
    // Style 125 on 500 x 1000 at Progress 50: Y = 500, E = 100, f = 5; column 0 is covered by
    // the first strip only.
    RandSeed(kSeed);
    std::vector<bool> cell(21);
    for (int i = 20; i >= 1; --i) cell[size_t(i)] = Rand(uint32_t(i)) <= (i <= 15 ? 1u : 0u);
    RandSeed(kSeed);
    const auto region = Build(125, 500, 1000, 50);
    ASSERT_TRUE(region.has_value());
    EXPECT_TRUE(RegionIs(*region, 1, 1000, [&](int, int y) {
        if (y >= 500) return true;
        const int i = (500 - y + 4) / 5;
        return i <= 20 && cell[size_t(i)];
    }));
}

TEST(SquaresRegion, SquaresOnTheChosenGridPoints) {
    // Progress 50 on 1000 x 500: d = 15, 67 x 34 grid points, x outside and y inside.
    RandSeed(kSeed);
    std::vector<TRect> squares;
    for (int x = 0; x < 1000; x += 15)
        for (int y = 0; y < 500; y += 15)
            if (Rand(100) < 50) squares.push_back({x - 15, y - 15, x + 15, y + 15});
    const uint32_t after = RandState();
    const TRegion expected = TRegion::FromRects(squares);
    RandSeed(kSeed);
    const auto region = Build(127, 1000, 500, 50);
    EXPECT_EQ(RandState(), after);
    ASSERT_TRUE(region.has_value());
    EXPECT_GT(squares.size(), 67u * 34u / 3);
    EXPECT_TRUE(
        RegionIs(*region, 1000, 500, [&](int x, int y) { return expected.Contains(x, y); }));
}

TEST(SquaresRegion, NoSquareChosenBuildsNoRegion) {
    RandSeed(kSeed);
    EXPECT_FALSE(SquaresRegion(40, 30, 0).has_value());
    // A 3 x 3 picture at Progress 1 (d = 1): find a seed whose nine draws choose nothing.
    uint32_t seed = 1;
    for (;; ++seed) {
        RandSeed(seed);
        bool none = true;
        for (int i = 0; i < 9; ++i) none = none && Rand(100) >= 1;
        if (none) break;
    }
    TBitmap oldPic = CodedPicture(3, 3, false), newPic = CodedPicture(3, 3, true);
    RandSeed(seed);
    EXPECT_FALSE(Build(127, 3, 3, 1).has_value());
    RandSeed(seed);
    const TBitmap frame = ComposeFrame(127, 4, 1, oldPic, newPic);
    EXPECT_TRUE(SamePixels(frame, oldPic));
}

TEST(RandomStyles, SameSeedComposesTheSameFrame) {
    TBitmap oldPic = CodedPicture(61, 43, false), newPic = CodedPicture(61, 43, true);
    for (int style : {65,  66,  67,  68,  76,  77,  78,  79,  100, 101, 102, 103,
                      104, 105, 106, 107, 108, 109, 123, 124, 125, 126, 127}) {
        SCOPED_TRACE(style);
        RandSeed(kSeed);
        const TBitmap first = ComposeFrame(style, 4, 37, oldPic, newPic);
        ComposeFrame(style, 4, 71, oldPic, newPic);
        RandSeed(kSeed);
        const TBitmap second = ComposeFrame(style, 4, 37, oldPic, newPic);
        EXPECT_TRUE(SamePixels(first, second));
        EXPECT_FALSE(SamePixels(first, oldPic));
    }
}

}  // namespace
}  // namespace vantor::test
