// Canvas copies at screen size, the ones a transition frame and a paint are made of: the plain
// copy, the 24-bit frame drawn into the 32-bit paint buffer, fills, scaled and mirrored copies,
// and the push and squeeze copies of a bitmap onto itself.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <benchmark/benchmark.h>

namespace vantor {
namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

TBitmap Picture(int w = kW, int h = kH, TPixelFormat f = TPixelFormat::pf24bit) {
    TBitmap b(w, h, f);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int i = 0; i < w * b.BytesPerPixel(); ++i) row[i] = uint8_t(i * 7 + y);
    }
    return b;
}

void BM_Draw24To24(benchmark::State& state) {
    const TBitmap src = Picture();
    TBitmap dst(kW, kH);
    for (auto _ : state) {
        dst.Canvas().Draw(0, 0, src);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Draw24To24)->Unit(benchmark::kMicrosecond);

void BM_Draw24To32(benchmark::State& state) {
    const TBitmap src = Picture();
    TBitmap dst(kW, kH, TPixelFormat::pf32bit);
    for (auto _ : state) {
        dst.Canvas().Draw(0, 0, src);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Draw24To32)->Unit(benchmark::kMicrosecond);

void BM_Draw32To32Transparent(benchmark::State& state) {
    TBitmap src = Picture(kW, kH, TPixelFormat::pf32bit);
    src.Transparent = true;
    src.TransparentColor = RGB(1, 2, 3);
    TBitmap dst(kW, kH, TPixelFormat::pf32bit);
    for (auto _ : state) {
        dst.Canvas().Draw(0, 0, src);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Draw32To32Transparent)->Unit(benchmark::kMicrosecond);

void BM_Fill(benchmark::State& state) {
    TBitmap dst(kW, kH, state.range(0) == 4 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    dst.Canvas().Brush.Color = RGB(10, 20, 30);
    for (auto _ : state) {
        dst.Canvas().FillRect(dst.BoundsRect());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Fill)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// A 1440 x 810 picture stretched to the full frame (rows and columns repeated).
void BM_StretchUp(benchmark::State& state) {
    const TBitmap src = Picture(1440, 810);
    TBitmap dst(kW, kH, state.range(0) == 4 ? TPixelFormat::pf32bit : TPixelFormat::pf24bit);
    for (auto _ : state) {
        dst.Canvas().StretchDraw(dst.BoundsRect(), src);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchUp)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// The whole frame squeezed into its left half (columns dropped).
void BM_StretchDown(benchmark::State& state) {
    const TBitmap src = Picture();
    TBitmap dst(kW, kH);
    for (auto _ : state) {
        dst.Canvas().CopyRect({0, 0, kW / 2, kH}, src, src.BoundsRect());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchDown)->Unit(benchmark::kMicrosecond);

void BM_MirrorFullFrame(benchmark::State& state) {
    const TBitmap src = Picture();
    TBitmap dst(kW, kH);
    for (auto _ : state) {
        dst.Canvas().StretchBlt(kW - 1, 0, -kW, kH, src, 0, 0, kW, kH);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MirrorFullFrame)->Unit(benchmark::kMicrosecond);

// Push right by a quarter: the bitmap copied onto itself, overlapping.
void BM_SelfPush(benchmark::State& state) {
    TBitmap b = Picture();
    const int x = kW / 4;
    for (auto _ : state) {
        b.Canvas().CopyRect({x, 0, kW, kH}, b, {0, 0, kW - x, kH});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SelfPush)->Unit(benchmark::kMicrosecond);

void BM_SelfSqueeze(benchmark::State& state) {
    TBitmap b = Picture();
    const int x = kW / 4;
    for (auto _ : state) {
        b.Canvas().CopyRect({x, 0, kW, kH}, b, {0, 0, kW, kH});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SelfSqueeze)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantor

BENCHMARK_MAIN();
