// Regions against a per-pixel reference: every shape and operation is compared pixel by pixel
// with a mask computed straight from the geometry, and canonical form is checked by comparing
// with the region rebuilt from that mask.
#include "platform/graphics/Region.h"

#include "unit/graphics/PixelMask.h"

#include <gtest/gtest.h>

#include <random>

namespace vantor {
namespace {

using test::PixelMask;

// Every coordinate RandomShapes can pick stays inside this window. For example, rectangles reach
// at most 40 + 20 = 60 across and polygon points at most 50. ExpectMatches fails any region whose
// extents leave it, because pixels outside would go unchecked.
const TRect kWindow{-12, -12, 64, 56};

// Every band and span non-empty and sorted, spans of a band neither overlapping nor touching,
// no two touching bands with equal spans, extents tight.
void ExpectCanonical(const TRegion& r) {
    // Each band refers to its spans by FirstSpan and SpanCount, indexes into the one shared Spans
    // array.
    const auto& bands = r.Bands();
    const auto& spans = r.Spans();
    if (bands.empty()) {
        EXPECT_TRUE(r.IsEmpty());
        return;
    }
    // Left starts at the largest int and Right at the smallest, so the first span sets both. Top
    // and bottom come straight from the first and last band, since bands must be sorted.
    TRect ext{INT32_MAX, bands.front().Top, INT32_MIN, bands.back().Bottom};
    for (size_t i = 0; i < bands.size(); ++i) {
        const auto& b = bands[i];
        ASSERT_LT(b.Top, b.Bottom);
        ASSERT_GT(b.SpanCount, 0);
        if (i > 0) {
            const auto& p = bands[i - 1];
            ASSERT_LE(p.Bottom, b.Top);
            // Touching bands with identical span lists should have been merged into one taller
            // band.
            if (p.Bottom == b.Top && p.SpanCount == b.SpanCount) {
                EXPECT_FALSE(std::equal(spans.begin() + p.FirstSpan,
                                        spans.begin() + p.FirstSpan + p.SpanCount,
                                        spans.begin() + b.FirstSpan))
                    << "uncoalesced bands at y=" << b.Top;
            }
        }
        for (int k = 0; k < b.SpanCount; ++k) {
            const auto& s = spans[size_t(b.FirstSpan + k)];
            ASSERT_LT(s.Left, s.Right);
            if (k > 0) {
                // The comparison is strict, so spans that merely touch (Right equal to the next
                // Left) also fail: they should be a single span.
                ASSERT_LT(spans[size_t(b.FirstSpan + k - 1)].Right, s.Left);
            }
            ext.Left = std::min(ext.Left, s.Left);
            ext.Right = std::max(ext.Right, s.Right);
        }
    }
    EXPECT_EQ(r.Extents(), ext);
}

// The order of checks is canonical structure, extents inside the window, pixel by pixel, then
// equality. The pixel loop stops at the first mismatch so one broken region reports once. The
// final equality holds only if both sides have the same band layout, because ToRegion builds its
// region through FromRects.
void ExpectMatches(const TRegion& r, const PixelMask& want, const char* what) {
    ExpectCanonical(r);
    if (!r.IsEmpty()) {
        ASSERT_EQ(r.Extents().Intersect(want.Window), r.Extents()) << what << " leaves the window";
    }
    const PixelMask got = PixelMask::Of(r, want.Window);
    for (int y = want.Window.Top; y < want.Window.Bottom; ++y)
        for (int x = want.Window.Left; x < want.Window.Right; ++x)
            if (got.At(x, y) != want.At(x, y)) {
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is "
                              << int(got.At(x, y)) << ", reference " << int(want.At(x, y));
                return;
            }
    EXPECT_TRUE(r == want.ToRegion()) << what << ": not in canonical form";
}

// A region together with a mask computed straight from the same geometry, without going through
// the region code.
struct Shape {
    std::string Name;
    TRegion Region;
    PixelMask Mask;
};

Shape RectShape(const TRect& r) {
    // Rectangles are half-open: Right and Bottom are excluded, matching the pixel test below.
    return {"rect", TRegion::FromRect(r), PixelMask::From(kWindow, [&](int x, int y) {
                return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
            })};
}

// The polygon's reference uses nonzero winding at each pixel centre, so self-crossing outlines are
// filled that way too.
Shape PolygonShape(const std::vector<TPoint>& pts) {
    return {"polygon", TRegion::FromPolygon(pts.data(), int(pts.size())),
            PixelMask::From(kWindow, [&](int x, int y) { return test::WindingInside(pts, x, y); })};
}

// Round rectangles whose corner passes a pixel centre exactly are left out of the random table.
std::optional<Shape> RoundRectShape(int x1, int y1, int x2, int y2, int ew, int eh) {
    bool ambiguous = false;
    PixelMask m = PixelMask::From(kWindow, [&](int x, int y) {
        const int v = test::RoundRectInside(x1, y1, x2, y2, ew, eh, x, y);
        // A single pixel centre within 1e-9 of the corner ellipse marks the whole shape ambiguous.
        // It is then dropped, because rounding could fairly go either way there.
        ambiguous |= v < 0;
        return v > 0;
    });
    if (ambiguous) return std::nullopt;
    return Shape{"roundrect", TRegion::FromRoundRect(x1, y1, x2, y2, ew, eh), m};
}

// The fixed seed makes every run draw the same shapes. The loop counts only the shapes it keeps,
// so dropped round rectangles are replaced by further draws. Rectangles can have zero width or
// height and so be empty; round rectangles are at least one pixel each way.
std::vector<Shape> RandomShapes(uint32_t seed, int count) {
    std::mt19937 rng(seed);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Shape> out;
    while (int(out.size()) < count) {
        switch (coord(0, 2)) {
            case 0: {
                const int l = coord(-10, 40), t = coord(-10, 30);
                out.push_back(RectShape({l, t, l + coord(0, 20), t + coord(0, 20)}));
                break;
            }
            case 1: {
                const int l = coord(-10, 35), t = coord(-10, 25);
                if (auto s = RoundRectShape(l, t, l + coord(1, 24), t + coord(1, 20), coord(0, 30),
                                            coord(0, 30)))
                    out.push_back(std::move(*s));
                break;
            }
            default: {
                // Three to nine random points, so the outline often crosses itself and tests the
                // winding rule.
                std::vector<TPoint> pts(size_t(coord(3, 9)));
                for (TPoint& p : pts) p = {coord(-10, 50), coord(-10, 42)};
                out.push_back(PolygonShape(pts));
                break;
            }
        }
    }
    return out;
}

TEST(RegionShapes, RandomShapesMatchTheirPixelReference) {
    for (const Shape& s : RandomShapes(1234, 120)) ExpectMatches(s.Region, s.Mask, s.Name.c_str());
}

TEST(RegionShapes, SetOperationsMatchPixelReferenceOnRandomPairs) {
    const std::vector<Shape> shapes = RandomShapes(99, 60);
    // Each shape is paired with the next one, giving count - 1 pairs. With 60 shapes that is 59
    // pairs, each run through four operations.
    for (size_t i = 0; i + 1 < shapes.size(); ++i) {
        const Shape& a = shapes[i];
        const Shape& b = shapes[i + 1];
        SCOPED_TRACE(a.Name + " with " + b.Name + ", pair " + std::to_string(i));
        ExpectMatches(a.Region.Union(b.Region), a.Mask.Combine(b.Mask, std::logical_or<>()),
                      "union");
        ExpectMatches(a.Region.Intersect(b.Region), a.Mask.Combine(b.Mask, std::logical_and<>()),
                      "intersect");
        // On bools, not_equal_to is exclusive or.
        ExpectMatches(a.Region.Xor(b.Region), a.Mask.Combine(b.Mask, std::not_equal_to<>()), "xor");
        ExpectMatches(a.Region.Subtract(b.Region),
                      a.Mask.Combine(b.Mask, [](bool p, bool q) { return p && !q; }), "subtract");
    }
}

TEST(RegionShapes, OperationsChainOverManyShapes) {
    // Accumulating unions and xors keeps many bands and spans in play at once.
    const std::vector<Shape> shapes = RandomShapes(7, 40);
    // Both regions start empty, and both masks start all zero, so the first union or xor simply
    // yields the first shape.
    TRegion u, x;
    PixelMask mu(kWindow), mx(kWindow);
    for (const Shape& s : shapes) {
        u = u.Union(s.Region);
        x = x.Xor(s.Region);
        mu = mu.Combine(s.Mask, std::logical_or<>());
        mx = mx.Combine(s.Mask, std::not_equal_to<>());
    }
    ExpectMatches(u, mu, "chained union");
    ExpectMatches(x, mx, "chained xor");
}

TEST(RegionShapes, StarIsFilledByNonzeroWinding) {
    // A five-pointed star drawn in one stroke: its centre has winding 2, so even-odd would
    // leave a hole that nonzero winding fills.
    const std::vector<TPoint> star{{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
    const Shape s = PolygonShape(star);
    ExpectMatches(s.Region, s.Mask, "star");
    EXPECT_TRUE(s.Region.Contains(20, 20));
    // The same outline twice over in opposite directions cancels out.
    std::vector<TPoint> twice = star;
    // The reversed copy adds each edge again in the opposite direction, so every crossing cancels
    // and the winding is zero everywhere. The joins between the two halves are zero-length edges,
    // which WindingInside skips. Only the reference mask is checked here.
    twice.insert(twice.end(), star.rbegin(), star.rend());
    EXPECT_TRUE(PolygonShape(twice).Mask == PixelMask(kWindow));
}

TEST(RegionShapes, DegenerateShapesAreEmpty) {
    const TPoint line[] = {{0, 0}, {10, 10}, {20, 20}};
    const TPoint flat[] = {{0, 5}, {10, 5}, {20, 5}, {3, 5}};
    const TPoint two[] = {{0, 0}, {10, 10}};
    EXPECT_TRUE(TRegion::FromPolygon(line, 3).IsEmpty());
    EXPECT_TRUE(TRegion::FromPolygon(flat, 4).IsEmpty());
    EXPECT_TRUE(TRegion::FromPolygon(two, 2).IsEmpty());
    EXPECT_TRUE(TRegion::FromPolygon(nullptr, 0).IsEmpty());
    // Zero width, then Bottom above Top; both give no pixels.
    EXPECT_TRUE(TRegion::FromRect({5, 5, 5, 9}).IsEmpty());
    EXPECT_TRUE(TRegion::FromRect({5, 9, 8, 2}).IsEmpty());
    EXPECT_TRUE(TRegion::FromRoundRect(3, 3, 3, 10, 4, 4).IsEmpty());
    EXPECT_TRUE(TRegion::FromRects({}).IsEmpty());
    // Both rectangles have zero area, so the list adds nothing.
    EXPECT_TRUE(TRegion::FromRects({{0, 0, 0, 5}, {3, 3, 9, 3}}).IsEmpty());
    EXPECT_EQ(TRegion().Extents(), TRect{});
}

TEST(RegionShapes, RoundRectEllipseIsNarrowedAndLoweredToTheRectangle) {
    // An ellipse larger than the rectangle in both directions gives the inscribed ellipse,
    // symmetric about both middle lines.
    const TRegion big = TRegion::FromRoundRect(0, 0, 21, 13, 500, 400);
    // An ellipse larger than the rectangle is cut down to the rectangle's own size, 21 by 13, as
    // RoundRectInside does with min.
    EXPECT_TRUE(big == TRegion::FromRoundRect(0, 0, 21, 13, 21, 13));
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 21; ++x) {
            // Mirroring uses 20 - x and 12 - y because the rectangle is 21 by 13 pixels.
            EXPECT_EQ(big.Contains(x, y), big.Contains(20 - x, y)) << x << "," << y;
            EXPECT_EQ(big.Contains(x, y), big.Contains(x, 12 - y)) << x << "," << y;
        }
    EXPECT_TRUE(big.Contains(10, 0));
    EXPECT_TRUE(big.Contains(0, 6));
    // Pixel (0,0) has its centre at (0.5, 0.5), which is 10 and 6 from the ellipse centre, with
    // half-axes 10.5 and 6.5. That gives 100/110.25 + 36/42.25, about 1.76, which is outside.
    EXPECT_FALSE(big.Contains(0, 0));
    EXPECT_EQ(big.Extents(), (TRect{0, 0, 21, 13}));
    // Corner sizes below two pixels leave the rectangle square.
    EXPECT_TRUE(TRegion::FromRoundRect(2, 3, 9, 8, 1, 1) == TRegion::FromRect({2, 3, 9, 8}));
    // Swapped corners describe the same rectangle.
    EXPECT_TRUE(TRegion::FromRoundRect(30, 20, 4, 2, 10, 6) ==
                TRegion::FromRoundRect(4, 2, 30, 20, 10, 6));
}

TEST(RegionShapes, FromRectsMergesOverlappingAndTouchingRectangles) {
    std::mt19937 rng(42);
    auto c = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 20; ++round) {
        // From 1 to 60 rectangles, each up to 8 by 6, some with zero size, so they often overlap,
        // touch or nest.
        std::vector<TRect> rects(size_t(c(1, 60)));
        for (TRect& r : rects) {
            const int l = c(-10, 45), t = c(-10, 38);
            r = {l, t, l + c(0, 8), t + c(0, 6)};
        }
        const PixelMask want = PixelMask::From(kWindow, [&](int x, int y) {
            for (const TRect& r : rects)
                if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
            return false;
        });
        ExpectMatches(TRegion::FromRects(rects), want, "FromRects");
    }
    // A tiling of touching cells is one rectangle.
    std::vector<TRect> cells;
    // A 10 by 10 grid of 6x4 cells covers exactly 0..60 across and 0..40 down, with no gaps.
    for (int y = 0; y < 40; y += 4)
        for (int x = 0; x < 60; x += 6) cells.push_back({x, y, x + 6, y + 4});
    const TRegion tiled = TRegion::FromRects(cells);
    EXPECT_EQ(tiled.Bands().size(), 1u);
    EXPECT_EQ(tiled.Spans().size(), 1u);
    EXPECT_EQ(tiled.Extents(), (TRect{0, 0, 60, 40}));
}

TEST(RegionShapes, OffsetMovesEveryPixelAndEqualityIgnoresHowARegionWasBuilt) {
    const Shape s = PolygonShape({{0, 0}, {17, 3}, {9, 21}, {-4, 12}});
    // Offset returns a new region; s.Region is used unchanged below.
    const TRegion moved = s.Region.Offset(7, -5);
    EXPECT_EQ(moved.Extents(), s.Region.Extents().Offset(7, -5));
    for (int y = -12; y < 30; ++y)
        for (int x = -12; x < 30; ++x)
            ASSERT_EQ(s.Region.Contains(x, y), moved.Contains(x + 7, y - 5));
    // One rectangle, built four ways.
    const TRegion r = TRegion::FromRect({2, 2, 10, 8});
    // A left strip plus a right part split into two stacked pieces. Canonical form must merge all
    // three into one band with one span.
    EXPECT_TRUE(r == TRegion::FromRects({{2, 2, 6, 8}, {6, 2, 10, 5}, {6, 5, 10, 8}}));
    EXPECT_TRUE(r == TRegion::FromRect({2, 2, 6, 8}).Union(TRegion::FromRect({6, 2, 10, 8})));
    // Taking away the left and top strips of 0..10 x 0..8 leaves exactly 2..10 x 2..8.
    EXPECT_TRUE(r == TRegion::FromRect({0, 0, 10, 8})
                         .Subtract(TRegion::FromRect({0, 0, 2, 8}))
                         .Subtract(TRegion::FromRect({0, 0, 10, 2})));
    EXPECT_FALSE(r == TRegion::FromRect({2, 2, 10, 9}));
    // A region xored with itself must come out empty, not as empty bands.
    EXPECT_TRUE(r.Xor(r).IsEmpty());
}

}  // namespace
}  // namespace vantor
