// The frame kernels against the stretching copy's contract, on both pixel sizes, including the
// rows where a word-wide read could run past the end of an unpadded buffer.
#include "effects/FrameKernels.h"
#include "platform/graphics/Canvas.h"
#include "unit/effects/CodedPictures.h"

#include <gtest/gtest.h>

#include <random>

namespace vantor {
namespace {

using test::CodedColor;
using test::CodedPicture;

class FrameKernels : public ::testing::TestWithParam<TPixelFormat> {};

TEST_P(FrameKernels, StretchRepeatsDropsAndMirrors) {
    const TPixelFormat fmt = GetParam();
    // 4 columns of 3 bytes make an unpadded 12-byte row: the last row ends the buffer.
    const TBitmap src = CodedPicture(4, 2, true, fmt);
    TBitmap dst = CodedPicture(8, 3, false, fmt);
    // Mirrored: covers columns 0..7, column i from the right reads i * 4 / 8.
    StretchPixels(dst, 7, 0, -8, 2, src, 0, 0, 4, 2);
    const int want[] = {3, 3, 2, 2, 1, 1, 0, 0};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(dst.Pixel(x, 1), CodedColor(true, want[x], 1)) << x;
        EXPECT_EQ(dst.Pixel(x, 2), CodedColor(false, x, 2)) << x;
    }
    // Shrinking drops columns: 4 onto 2 reads columns 0 and 2; rows 2 onto 3 repeat row 0.
    TBitmap small = CodedPicture(3, 3, false, fmt);
    StretchPixels(small, 0, 0, 2, 3, src, 0, 0, 4, 2);
    EXPECT_EQ(small.Pixel(1, 0), CodedColor(true, 2, 0));
    EXPECT_EQ(small.Pixel(1, 1), CodedColor(true, 2, 0));
    EXPECT_EQ(small.Pixel(1, 2), CodedColor(true, 2, 1));
    EXPECT_EQ(small.Pixel(2, 2), CodedColor(false, 2, 2));
}

TEST_P(FrameKernels, SourceOutsideThePictureLeavesTheTargetAlone) {
    const TPixelFormat fmt = GetParam();
    const TBitmap src = CodedPicture(4, 4, true, fmt);
    TBitmap dst = CodedPicture(6, 4, false, fmt);
    // Columns -2..3 of the source onto 0..5, one to one: only 2..5 have a source.
    StretchPixels(dst, 0, 0, 6, 4, src, -2, 0, 6, 4);
    EXPECT_EQ(dst.Pixel(1, 3), CodedColor(false, 1, 3));
    EXPECT_EQ(dst.Pixel(2, 3), CodedColor(true, 0, 3));
    EXPECT_EQ(dst.Pixel(5, 3), CodedColor(true, 3, 3));
    // Zero or negative source extents draw nothing.
    TBitmap untouched = CodedPicture(6, 4, false, fmt);
    StretchPixels(untouched, 0, 0, 6, 4, src, 0, 0, 0, 4);
    StretchPixels(untouched, 0, 0, 6, 4, src, 0, 0, 4, -4);
    EXPECT_TRUE(test::SamePixels(untouched, CodedPicture(6, 4, false, fmt)));
}

TEST_P(FrameKernels, CopyOntoItselfReadsTheContentAsItWas) {
    TBitmap b = CodedPicture(5, 1, false, GetParam());
    StretchPixels(b, 1, 0, 4, 1, b, 0, 0, 4, 1);
    for (int x = 1; x < 5; ++x) EXPECT_EQ(b.Pixel(x, 0), CodedColor(false, x - 1, 0));
}

TEST_P(FrameKernels, WholeAndRegionCopiesClipToBothBitmaps) {
    const TPixelFormat fmt = GetParam();
    const TBitmap src = CodedPicture(5, 3, true, fmt);
    TBitmap dst = CodedPicture(4, 4, false, fmt);
    CopyWholePixels(dst, src);
    EXPECT_EQ(dst.Pixel(3, 2), CodedColor(true, 3, 2));
    EXPECT_EQ(dst.Pixel(3, 3), CodedColor(false, 3, 3));

    TBitmap target = CodedPicture(4, 4, false, fmt);
    const TRegion r = TRegion::FromRects({{-2, -2, 1, 1}, {2, 1, 9, 2}});
    CopyRegionPixels(target, src, r);
    EXPECT_EQ(target.Pixel(0, 0), CodedColor(true, 0, 0));
    EXPECT_EQ(target.Pixel(1, 0), CodedColor(false, 1, 0));
    EXPECT_EQ(target.Pixel(3, 1), CodedColor(true, 3, 1));
    EXPECT_EQ(target.Pixel(1, 1), CodedColor(false, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, FrameKernels,
                         ::testing::Values(TPixelFormat::pf24bit, TPixelFormat::pf32bit));

// The frame kernels and the canvas's stretching copy follow one contract; composition may use
// either (the canvas when a clip region is set), so they must agree pixel for pixel.
TEST(FrameKernelsMixed, AgreeWithTheCanvasStretchingCopy) {
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const TBitmap src = CodedPicture(13, 9, true);
    for (int i = 0; i < 400; ++i) {
        const int dx = pick(-6, 18), dy = pick(-6, 14), dw = pick(-20, 20), dh = pick(-14, 14);
        const int sx = pick(-3, 12), sy = pick(-3, 8), sw = pick(1, 14), sh = pick(1, 10);
        TBitmap viaKernels = CodedPicture(15, 11, false);
        TBitmap viaCanvas = viaKernels;
        StretchPixels(viaKernels, dx, dy, dw, dh, src, sx, sy, sw, sh);
        viaCanvas.Canvas().StretchBlt(dx, dy, dw, dh, src, sx, sy, sw, sh);
        ASSERT_TRUE(test::SamePixels(viaKernels, viaCanvas))
            << dx << "," << dy << " " << dw << "x" << dh << " <- " << sx << "," << sy << " " << sw
            << "x" << sh;
    }
}

TEST(FrameKernelsMixed, DifferentPixelSizesConvert) {
    const TBitmap src = CodedPicture(3, 2, true, TPixelFormat::pf32bit);
    TBitmap dst = CodedPicture(3, 2, false);
    StretchPixels(dst, 0, 0, 3, 2, src, 0, 0, 3, 2);
    EXPECT_EQ(dst.Pixel(2, 1), CodedColor(true, 2, 1));
}

}  // namespace
}  // namespace vantor
