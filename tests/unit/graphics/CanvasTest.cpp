// TCanvas on tiny bitmaps whose pixels encode their own coordinates, so that every destination
// pixel can be checked against the source pixel that the documented mapping says it reads.
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace vantor {
namespace {

// Colour that pre-fills every destination, so any pixel still equal to it after an operation was
// never written; its blue channel 0xEE differs from the 0x77 that Code always sets, so it can
// never be mistaken for a copied pixel.
constexpr TColor kMarker = RGB(0xEE, 0x11, 0xEE);

// Packs x into red and y into green under a fixed blue, so a pixel names the coordinate it holds;
// the uint8_t casts keep codes distinct only below 256, which every bitmap here (at most 30 x 20)
// respects.
constexpr TColor Code(int x, int y) {
    return RGB(uint8_t(x), uint8_t(y), 0x77);
}

// A bitmap of the given size and format in which each pixel is the Code of its own coordinates, so
// a copied pixel shows where it was read from.
TBitmap Coded(int w, int h, TPixelFormat f = TPixelFormat::pf24bit) {
    TBitmap b(w, h, f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, Code(x, y));
    return b;
}

// Fills through the canvas brush and FillRect over the whole bounds, so building a destination
// also relies on FillRect.
TBitmap Filled(int w, int h, TColor c, TPixelFormat f = TPixelFormat::pf24bit) {
    TBitmap b(w, h, f);
    b.Canvas().Brush.Color = c;
    b.Canvas().FillRect(b.BoundsRect());
    return b;
}

// The stretching copy's documented mapping along one axis: the source coordinate that
// destination coordinate d reads, or -1 when d is not covered.
int Reads(int d, int dpos, int dext, int spos, int sext) {
    // The extent's sign only chooses direction; n pixels are covered either way.
    const int n = std::abs(dext);
    // A negative extent makes the corner the last covered coordinate, inclusive: corner 10 and
    // extent -7 give first = 4, covering 4 through 10. With extent 0, n is 0 and the range test
    // below returns -1 before any division.
    const int first = dext > 0 ? dpos : dpos + dext + 1;
    if (d < first || d >= first + n) return -1;
    int k = d - first;
    // Mirroring flips the offset, so the covered pixel farthest from the corner reads the source's
    // first coordinate: in the unroll case d = 4 gives k = 0, flipped to 6.
    if (dext < 0) k = n - 1 - k;
    // Rounds down to the source pixel under the start of the destination pixel; the 64-bit product
    // cannot overflow. Example, "double" case: d = 5, corner 0, extent 12, source 1 and 6 give k =
    // 5, 5 * 6 / 12 = 2, so source x 3; unroll case d = 4 gives 9 + 6 * 5 / 7 = 13.
    return spos + int(int64_t(k) * sext / n);
}

// Destination corner and signed extents, then source corner and extents, in the order StretchBlt
// takes them.
struct StretchCase {
    const char* Name;
    int Dx, Dy, Dw, Dh, Sx, Sy, Sw, Sh;
};

// Sized against a 14 x 9 source and a 12 x 10 destination, so the "outside" cases run past those
// bitmaps' edges.
const StretchCase kStretchCases[] = {
    {"same size", 1, 2, 6, 4, 2, 1, 6, 4},
    {"double", 0, 0, 12, 10, 1, 1, 6, 5},
    {"shrink", 2, 1, 3, 2, 0, 0, 9, 7},
    {"seven onto three, three onto seven", 1, 0, 3, 7, 2, 2, 7, 3},
    {"mirror left-right", 10, 0, -8, 5, 1, 0, 8, 5},
    {"mirror top-bottom", 0, 9, 6, -9, 0, 1, 3, 7},
    {"mirror both, scaled", 11, 8, -7, -5, 0, 0, 9, 8},
    // A roll five columns deep at X = 4, as the unroll style passes it: the destination
    // (4, 0, 9, H) mirrored becomes corner 10, extent -7 and fills columns 4 through 10, the
    // leftmost showing the source's column 13 (the rightmost of 9..13).
    {"unroll roll", 10, 0, -7, 6, 9, 0, 5, 6},
    {"destination partly outside", -3, -2, 9, 8, 0, 0, 9, 8},
    {"source partly outside", 2, 2, 8, 6, -4, 3, 8, 6},
    {"source wholly outside", 0, 0, 5, 5, 40, 0, 5, 5},
    {"zero extent", 0, 0, 0, 5, 0, 0, 5, 5},
};

TEST(CanvasStretch, EveryPixelReadsTheDocumentedSourcePixel) {
    const TPixelFormat formats[] = {TPixelFormat::pf24bit, TPixelFormat::pf32bit};
    // Clipped runs: bands of one and of several pieces, so repeated rows meet changing pieces.
    const TRegion clip =
        TRegion::FromRoundRect(1, 0, 11, 9, 8, 8).Xor(TRegion::FromRect({4, 3, 7, 5}));
    // Each case runs in both source and destination formats, clipped and unclipped: eight runs per
    // case.
    for (const StretchCase& c : kStretchCases)
        for (TPixelFormat df : formats)
            for (TPixelFormat sf : formats)
                for (bool clipped : {false, true}) {
                    SCOPED_TRACE(std::string(c.Name) + (clipped ? ", clipped" : ""));
                    // A fresh source and destination each run, so no run sees another's writes.
                    const TBitmap src = Coded(14, 9, sf);
                    TBitmap dst = Filled(12, 10, kMarker, df);
                    // The clip is set before the copy so StretchBlt itself must keep to it.
                    if (clipped) dst.Canvas().SetClipRegion(clip);
                    dst.Canvas().StretchBlt(c.Dx, c.Dy, c.Dw, c.Dh, src, c.Sx, c.Sy, c.Sw, c.Sh);
                    for (int y = 0; y < dst.Height(); ++y)
                        for (int x = 0; x < dst.Width(); ++x) {
                            const int sx = Reads(x, c.Dx, c.Dw, c.Sx, c.Sw);
                            const int sy = Reads(y, c.Dy, c.Dh, c.Sy, c.Sh);
                            // A pixel must be written only when both axes cover it, the source
                            // coordinate lies inside the 14 x 9 bitmap (source pixels outside it
                            // leave the marker rather than being read), the source width is
                            // nonzero, and it is inside the clip when one is set.
                            const bool inside = sx >= 0 && sy >= 0 && sx < src.Width() &&
                                                sy < src.Height() && c.Sw != 0 &&
                                                (!clipped || clip.Contains(x, y));
                            // ASSERT stops the run at its first wrong pixel, reported with its
                            // coordinates.
                            ASSERT_EQ(dst.Pixel(x, y), inside ? Code(sx, sy) : kMarker)
                                << "pixel " << x << "," << y;
                        }
                }
}

TEST(CanvasStretch, MirroredRollFillsTwoColumnsPastTheRectangle) {
    const TBitmap src = Coded(14, 6);
    TBitmap dst = Filled(12, 6, kMarker);
    // With corner 10 and extent -7 the copy covers columns 4 through 10.
    dst.Canvas().StretchBlt(10, 0, -7, 6, src, 9, 0, 5, 6);  // (4, 0, 9, 6) mirrored
    // Column 3 lies left of the covered range, column 11 right of it.
    EXPECT_EQ(dst.Pixel(3, 2), kMarker);
    // Column 4, farthest from the corner, reads the last source column: 9 + 6 * 5 / 7 = 13.
    EXPECT_EQ(dst.Pixel(4, 2), Code(13, 2));
    EXPECT_EQ(dst.Pixel(10, 2), Code(9, 2));
    EXPECT_EQ(dst.Pixel(11, 2), kMarker);
}

TEST(CanvasStretch, RectangleFormsAgreeWithTheCornerForm) {
    const TBitmap src = Coded(9, 7);
    TBitmap a = Filled(12, 10, kMarker), b = Filled(12, 10, kMarker), c = Filled(12, 10, kMarker);
    // The rectangle forms take left, top, right, bottom: {1, 2, 11, 5} is corner (1, 2) with
    // extent 10 x 3, and source {2, 1, 7, 7} is corner (2, 1) with extent 5 x 6, which is what b
    // receives.
    a.Canvas().CopyRect({1, 2, 11, 5}, src, {2, 1, 7, 7});
    b.Canvas().StretchBlt(1, 2, 10, 3, src, 2, 1, 5, 6);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y));
    // Corner (-1, 0), extent 18 x 10, from the whole 9 x 7 source; this covers all of a's 12 x 10
    // pixels, so what the CopyRect left in a cannot show.
    a.Canvas().StretchDraw({-1, 0, 17, 10}, src);
    c.Canvas().StretchBlt(-1, 0, 18, 10, src, 0, 0, 9, 7);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(a.Pixel(x, y), c.Pixel(x, y));
}

TEST(CanvasFill, FillIsClippedToBitmapAndRegion) {
    for (TPixelFormat f : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        TBitmap b = Filled(8, 6, kMarker, f);
        b.Canvas().Brush.Color = RGB(10, 20, 30);
        // Runs off the bitmap on three sides; only x below 3 and y from 4 remain.
        b.Canvas().FillRect({-5, 4, 3, 50});
        // Two rectangles, the second reaching past the bitmap's right edge, so only column 7 of it
        // lands.
        b.Canvas().SetClipRegion(
            TRegion::FromRect({4, 0, 6, 2}).Union(TRegion::FromRect({7, 1, 20, 3})));
        // A full-bitmap fill that the region limits to its own pixels.
        b.Canvas().FillRect({0, 0, 8, 6});
        b.Canvas().SetClipRegion(std::nullopt);
        // Right equals left, so nothing may be painted even with the clip removed.
        b.Canvas().FillRect({5, 5, 5, 6});  // empty
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool filled =
                    (x < 3 && y >= 4) || (x >= 4 && x < 6 && y < 2) || (x >= 7 && y >= 1 && y < 3);
                ASSERT_EQ(b.Pixel(x, y), filled ? RGB(10, 20, 30) : kMarker) << x << "," << y;
            }
    }
}

TEST(CanvasDraw, TransparentColourIsSkippedAndFormatsMix) {
    for (TPixelFormat sf : {TPixelFormat::pf24bit, TPixelFormat::pf32bit})
        for (TPixelFormat df : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
            TBitmap src = Coded(9, 4, sf);
            src.SetPixel(1, 1, RGB(1, 2, 3));
            src.SetPixel(4, 0, RGB(1, 2, 3));
            src.SetPixel(8, 3, RGB(1, 2, 3));
            // Differs only in blue, so an exact key match must still draw it.
            src.SetPixel(7, 3, RGB(1, 2, 4));  // differs in one channel only
            src.Transparent = true;
            // Coded pixels all carry blue 0x77, so only the three pixels set above match the key.
            src.TransparentColor = RGB(1, 2, 3);
            TBitmap dst = Filled(12, 6, kMarker, df);
            dst.Canvas().Draw(2, 1, src);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 12; ++x) {
                    // Draw at (2, 1) places source (sx, sy) at (sx + 2, sy + 1).
                    const int sx = x - 2, sy = y - 1;
                    const bool covered =
                        sx >= 0 && sx < 9 && sy >= 0 && sy < 4 && src.Pixel(sx, sy) != RGB(1, 2, 3);
                    ASSERT_EQ(dst.Pixel(x, y), covered ? src.Pixel(sx, sy) : kMarker);
                }
            // A stretched transparent draw skips the key colour as well.
            TBitmap big = Filled(18, 8, kMarker, df);
            // Doubles 9 x 4 to 18 x 8: destination (2, 2) reads source (2 * 9 / 18, 2 * 4 / 8) =
            // (1, 1), a key pixel, so it keeps the marker.
            big.Canvas().StretchDraw({0, 0, 18, 8}, src);
            EXPECT_EQ(big.Pixel(2, 2), kMarker);
            EXPECT_EQ(big.Pixel(0, 0), Code(0, 0));
        }
    TBitmap src = Coded(5, 4);
    src.SetPixel(1, 1, RGB(1, 2, 3));
    // With transparency off the key colour is drawn like any other.
    src.Transparent = false;
    TBitmap dst = Filled(5, 4, kMarker);
    dst.Canvas().Draw(0, 0, src);
    EXPECT_EQ(dst.Pixel(1, 1), RGB(1, 2, 3));
    // 32-bit source onto a 24-bit destination.
    const TBitmap wide = Coded(3, 3, TPixelFormat::pf32bit);
    // Offset (-1, 1): source column 0 falls off the left edge and destination (x, y) reads source
    // (x + 1, y - 1), so (0, 1) reads (1, 0) and (1, 3) reads (2, 2).
    dst.Canvas().Draw(-1, 1, wide);
    EXPECT_EQ(dst.Pixel(0, 1), Code(1, 0));
    EXPECT_EQ(dst.Pixel(1, 3), Code(2, 2));
}

TEST(CanvasDraw, DrawThroughRegionCopiesExactlyItsPixels) {
    const TBitmap src = Coded(30, 20);
    std::vector<TRect> cells;
    for (int y = 0; y < 20; y += 3)
        for (int x = (y / 3) % 2; x < 30; x += 4) cells.push_back({x, y, x + 2, y + 2});
    const TRegion region = TRegion::FromRects(cells);
    TBitmap dst = Filled(30, 20, kMarker);
    dst.Canvas().SetClipRegion(region);
    dst.Canvas().Draw(0, 0, src);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(dst.Pixel(x, y), region.Contains(x, y) ? Code(x, y) : kMarker);
}

// Copies from a bitmap onto itself must read the content as it was before the copy.
TEST(CanvasSelfCopy, OverlappingCopiesReadTheOldContent) {
    struct Case {
        const char* Name;
        TRect Dst, Src;
    };
    // The push cases move a same-size block one way; the squeeze cases shrink a larger source into
    // a smaller overlapping destination; the diagonal moves both ways at once.
    const Case cases[] = {
        {"push right", {3, 0, 12, 7}, {0, 0, 9, 7}},
        {"push left", {0, 0, 9, 7}, {3, 0, 12, 7}},
        {"push down", {0, 2, 12, 7}, {0, 0, 12, 5}},
        {"push up", {0, 0, 12, 5}, {0, 2, 12, 7}},
        {"squeeze right", {4, 0, 12, 7}, {0, 0, 12, 7}},
        {"squeeze down", {0, 3, 12, 7}, {0, 0, 12, 7}},
        {"diagonal", {2, 1, 12, 7}, {0, 0, 10, 6}},
    };
    for (const Case& c : cases)
        for (bool clipped : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (clipped ? ", clipped" : ""));
            TBitmap b = Coded(12, 7);
            const TBitmap before = b;
            // want gets the same copy but reads from before, not from itself, giving the result
            // the overlapping copy must match.
            TBitmap want = b;
            const TRegion clip =
                TRegion::FromRect({0, 0, 7, 4}).Union(TRegion::FromRect({9, 3, 12, 7}));
            if (clipped) {
                b.Canvas().SetClipRegion(clip);
                want.Canvas().SetClipRegion(clip);
            }
            // Source and destination are the same bitmap here.
            b.Canvas().CopyRect(c.Dst, b, c.Src);
            want.Canvas().CopyRect(c.Dst, before, c.Src);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_EQ(b.Pixel(x, y), want.Pixel(x, y)) << x << "," << y;
        }
}

TEST(CanvasLock, LockIsRecursiveAndTryLockFailsForOthers) {
    TBitmap b(1, 1);
    TCanvas& c = b.Canvas();
    TCanvasLock outer(c);
    // Succeeds while outer is held, which shows the lock is recursive.
    EXPECT_TRUE(c.TryLock());  // same thread: recursive
    // Balances the TryLock, leaving only outer's hold.
    c.Unlock();
    bool other = true;
    // The other thread finds the lock held by this one; join comes before other is read.
    std::thread([&] { other = c.TryLock(); }).join();
    EXPECT_FALSE(other);
}

}  // namespace
}  // namespace vantor
