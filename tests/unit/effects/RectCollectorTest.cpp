// TRectCollector: the banded sort-and-merge must give the plain union of the rectangles, clipped
// to its bounds, however they overlap, nest or touch.
#include "StyleTestSupport.h"
#include "effects/RectCollector.h"

#include <vector>

namespace vantor::test {
namespace {

TEST(RectCollector, UnionOfOverlappingNestedAndTouchingRectangles) {
    uint32_t state = 7;
    auto next = [&](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % uint32_t(n));
    };
    for (int round = 0; round < 20; ++round) {
        TRectCollector rects({0, 0, 60, 40});
        std::vector<TRect> all;
        for (int i = 0; i < 5 + round * 10; ++i) {
            const int x = next(70) - 5, y = next(50) - 5;
            const TRect r{x, y, x + next(20), y + next(15)};
            all.push_back(r);
            rects.Add(r);
        }
        rects.Add(10, 10, 20, 20);
        rects.Add(20, 10, 30, 20);  // touches the previous one
        all.push_back({10, 10, 30, 20});
        const TRegion region = rects.Build();
        EXPECT_TRUE(RegionIs(region, 60, 40,
                             [&](int x, int y) {
                                 for (const TRect& r : all)
                                     if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
                                         return true;
                                 return false;
                             }))
            << "round " << round;
        EXPECT_TRUE(region.Subtract(TRegion::FromRect({0, 0, 60, 40})).IsEmpty());
    }
}

TEST(RectCollector, LongStripsAcrossRaggedEnds) {
    // Column strips with distinct ends: each spans most bands, the case merged by a sweep.
    TRectCollector rects({0, 0, 1000, 300});
    auto end = [](int i) { return (i * 37) % 290 + 5; };
    for (int i = 0; i < 200; ++i) rects.Add(5 * i, 0, 5 * i + 7, end(i));
    EXPECT_TRUE(RegionIs(rects.Build(), 1000, 300, [&](int x, int y) {
        const int i = x / 5;
        return (i < 200 && y < end(i)) || (i >= 1 && x < 5 * (i - 1) + 7 && y < end(i - 1));
    }));
}

TEST(RectCollector, NothingAddedOrAllClippedAwayIsEmpty) {
    TRectCollector rects({0, 0, 10, 10});
    EXPECT_TRUE(rects.Build().IsEmpty());
    rects.Add(-5, 0, 0, 10);
    rects.Add(3, 3, 3, 8);
    EXPECT_TRUE(rects.Empty());
    EXPECT_TRUE(rects.Build().IsEmpty());
}

}  // namespace
}  // namespace vantor::test
