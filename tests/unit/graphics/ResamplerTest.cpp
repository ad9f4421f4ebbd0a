// TResampler against averages and interpolations worked out by hand, and the property that
// matters on screen: fine detail shrinks to its average instead of aliasing.
#include "platform/graphics/Resampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vantor {
namespace {

// A bitmap whose red, green and blue all hold the given grey values, row by row.
TBitmap Grey(int w, int h, const std::vector<int>& values,
             TPixelFormat format = TPixelFormat::pf24bit) {
    TBitmap b(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto v = uint8_t(values[size_t(y * w + x)]);
            b.SetPixel(x, y, RGB(v, v, v));
        }
    return b;
}

std::vector<int> Reds(const TBitmap& b) {
    std::vector<int> out;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) out.push_back(GetRValue(b.Pixel(x, y)));
    return out;
}

TEST(ResamplerTest, ShrinkAveragesTheCoveredArea) {
    const struct {
        const char* name;
        int sw, sh;
        std::vector<int> src;
        int dw, dh;
        std::vector<int> expected;
    } rows[] = {
        // Each output is the rounded mean of a 2 x 2 block: (10+20+30+41)/4 = 25.25 -> 25.
        {"halves",
         4,
         4,
         {10, 20, 100, 200, 30, 41, 0, 1, 255, 255, 0, 0, 255, 254, 3, 4},
         2,
         2,
         {25, 75, 255, 2}},
        // 3 -> 2: [0, 1.5) holds 0 and half of 90: 45 / 1.5 = 30; [1.5, 3): (45 + 180) / 1.5.
        {"thirds", 3, 1, {0, 90, 180}, 2, 1, {30, 150}},
        // Down to one pixel: the mean of everything.
        {"single", 3, 2, {0, 60, 120, 180, 240, 0}, 1, 1, {100}},
    };
    for (const auto& r : rows) {
        const TBitmap out = TResampler::Resize(Grey(r.sw, r.sh, r.src), r.dw, r.dh);
        ASSERT_EQ(out.Width(), r.dw) << r.name;
        ASSERT_EQ(out.Height(), r.dh) << r.name;
        EXPECT_EQ(Reds(out), r.expected) << r.name;
    }
}

TEST(ResamplerTest, EnlargeInterpolatesBetweenPixelCentres) {
    // Output centres of 2 -> 4 fall on source positions -0.25, 0.25, 0.75, 1.25.
    const TBitmap out = TResampler::Resize(Grey(2, 1, {0, 200}), 4, 1);
    EXPECT_EQ(Reds(out), (std::vector<int>{0, 50, 150, 200}));
    // One axis grows while the other shrinks.
    const TBitmap mixed = TResampler::Resize(Grey(2, 2, {0, 200, 100, 100}), 4, 1);
    EXPECT_EQ(Reds(mixed), (std::vector<int>{50, 75, 125, 150}));
}

TEST(ResamplerTest, FineDetailShrinksToItsAverage) {
    // A one-pixel checkerboard: dropping rows and columns would give all black or all white.
    std::vector<int> board(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) board[size_t(y * 64 + x)] = (x + y) % 2 ? 255 : 0;
    const TBitmap src = Grey(64, 64, board);
    for (const int size : {16, 13}) {
        const TBitmap out = TResampler::Resize(src, size, size);
        // Whole 4 x 4 blocks average to 127.5 exactly; other factors cover fractions of pixels
        // but stay close to grey.
        const int tolerance = size == 16 ? 0 : 12;
        for (int v : Reds(out)) ASSERT_LE(std::abs(v - 128), tolerance) << size;
    }
}

TEST(ResamplerTest, SameSizeCopiesAndEdgeSizes) {
    const TBitmap src = Grey(3, 2, {1, 2, 3, 4, 5, 6}, TPixelFormat::pf32bit);
    const TBitmap same = TResampler::Resize(src, 3, 2);
    EXPECT_EQ(same.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(Reds(same), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const TBitmap wider = TResampler::Resize(src, 6, 2);
    EXPECT_EQ(wider.PixelFormat(), TPixelFormat::pf32bit);
    EXPECT_EQ(GetRValue(wider.Pixel(0, 1)), 4);
    EXPECT_EQ(GetRValue(wider.Pixel(5, 1)), 6);
    EXPECT_TRUE(TResampler::Resize(src, 0, 5).Empty());
    EXPECT_TRUE(TResampler::Resize(src, -1, 5).Empty());
    EXPECT_TRUE(TResampler::Resize(TBitmap(), 4, 4).Width() == 4);
}

// Every path (tap counts of one to four and more, rows of any width, the last pixel of a row,
// three- and four-byte pixels) against the exact area average worked out in doubles: within
// one level, and the two pixel formats give the same picture.
TEST(ResamplerTest, EveryPathMatchesTheExactAverage) {
    const struct {
        int sw, sh, dw, dh;
    } cases[] = {{61, 47, 33, 25}, {97, 31, 35, 17}, {50, 40, 13, 11}, {23, 19, 24, 20},
                 {40, 30, 79, 61}, {17, 9, 16, 8},   {9, 64, 2, 5},    {300, 7, 97, 3}};
    for (const auto& c : cases) {
        TBitmap src(c.sw, c.sh), wide(c.sw, c.sh, TPixelFormat::pf32bit);
        uint32_t n = uint32_t(c.sw * 131 + c.sh);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x) {
                n = n * 1103515245u + 12345u;
                const TColor colour = RGB(uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8));
                src.SetPixel(x, y, colour);
                wide.SetPixel(x, y, colour);
            }
        const TBitmap out = TResampler::Resize(src, c.dw, c.dh);
        const TBitmap outWide = TResampler::Resize(wide, c.dw, c.dh);
        // One axis at a time: the weights a destination index gives each source index.
        auto weights = [](int srcN, int dstN, int i) {
            std::vector<double> w(size_t(srcN), 0.0);
            const double scale = double(srcN) / dstN;
            if (dstN < srcN) {
                const double lo = i * scale, hi = (i + 1) * scale;
                for (int s = 0; s < srcN; ++s)
                    w[size_t(s)] = std::max(0.0, std::min(hi, s + 1.0) - std::max(lo, double(s)));
            } else {
                const double pos = (i + 0.5) * scale - 0.5;
                const int s0 = int(std::floor(pos));
                const double f = pos - s0;
                w[size_t(std::clamp(s0, 0, srcN - 1))] += 1 - f;
                w[size_t(std::clamp(s0 + 1, 0, srcN - 1))] += f;
            }
            double total = 0;
            for (double v : w) total += v;
            for (double& v : w) v /= total;
            return w;
        };
        for (int y = 0; y < c.dh; ++y) {
            const std::vector<double> wy = weights(c.sh, c.dh, y);
            for (int x = 0; x < c.dw; ++x) {
                const std::vector<double> wx = weights(c.sw, c.dw, x);
                double sum[3] = {0, 0, 0};
                for (int sy = 0; sy < c.sh; ++sy)
                    for (int sx = 0; sx < c.sw; ++sx) {
                        const double w = wy[size_t(sy)] * wx[size_t(sx)];
                        if (w == 0) continue;
                        const TColor p = src.Pixel(sx, sy);
                        sum[0] += w * GetRValue(p), sum[1] += w * GetGValue(p), sum[2] += w * GetBValue(p);
                    }
                const TColor got = out.Pixel(x, y);
                const int channels[3] = {GetRValue(got), GetGValue(got), GetBValue(got)};
                for (int k = 0; k < 3; ++k)
                    ASSERT_LE(std::abs(channels[k] - sum[k]), 1.0)
                        << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh << " at " << x << ","
                        << y;
                ASSERT_EQ(outWide.Pixel(x, y), got) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace vantor
