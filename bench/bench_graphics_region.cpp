// Region drawing at screen size: a full-frame copy of a 1920 x 1080 picture, the same copy
// through a region of 10,000 rectangles (as the speckle and shred transitions build them), and
// the building of that region. The last line printed is the cost of the region copy over the
// plain copy, which must stay at or below 2.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Region.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace vantor {
namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;

TBitmap Picture() {
    TBitmap b(kW, kH);
    for (int y = 0; y < kH; ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int i = 0; i < kW * 3; ++i) row[i] = uint8_t(i * 7 + y);
    }
    return b;
}

// 10,000 squares of 8 to 24 pixels scattered over the frame: most rows cross dozens of spans.
std::vector<TRect> ScatteredSquares() {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1), s(8, 24);
    std::vector<TRect> rects(10000);
    for (TRect& r : rects) {
        const int l = x(rng), t = y(rng), n = s(rng);
        r = {l, t, l + n, t + n};
    }
    return rects;
}

// A 100 x 100 grid of separate cells, the shape of the rectangular shred.
std::vector<TRect> GridCells() {
    std::vector<TRect> rects;
    for (int row = 0; row < 100; ++row)
        for (int col = 0; col < 100; ++col) {
            const int l = col * kW / 100, t = row * kH / 100;
            rects.push_back({l + 2, t + 2, l + 2 + kW / 140, t + 2 + kH / 140});
        }
    return rects;
}

void BM_FullFrameCopy(benchmark::State& state) {
    const TBitmap src = Picture();
    TBitmap dst(kW, kH);
    for (auto _ : state) {
        dst.Canvas().Draw(0, 0, src);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullFrameCopy)->Unit(benchmark::kMicrosecond);

void RegionCopy(benchmark::State& state, const std::vector<TRect>& rects) {
    const TBitmap src = Picture();
    TBitmap dst(kW, kH);
    const TRegion region = TRegion::FromRects(rects);
    state.counters["spans"] = double(region.Spans().size());
    for (auto _ : state) {
        dst.Canvas().SetClipRegion(region);
        dst.Canvas().Draw(0, 0, src);
        dst.Canvas().SetClipRegion(std::nullopt);
        benchmark::ClobberMemory();
    }
}
void BM_RegionCopy10000Scattered(benchmark::State& state) {
    RegionCopy(state, ScatteredSquares());
}
void BM_RegionCopy10000Grid(benchmark::State& state) {
    RegionCopy(state, GridCells());
}
BENCHMARK(BM_RegionCopy10000Scattered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegionCopy10000Grid)->Unit(benchmark::kMicrosecond);

void FromRects(benchmark::State& state, const std::vector<TRect>& rects) {
    for (auto _ : state) benchmark::DoNotOptimize(TRegion::FromRects(rects));
}
void BM_FromRects10000Scattered(benchmark::State& state) {
    FromRects(state, ScatteredSquares());
}
void BM_FromRects10000Grid(benchmark::State& state) {
    FromRects(state, GridCells());
}
BENCHMARK(BM_FromRects10000Scattered)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FromRects10000Grid)->Unit(benchmark::kMicrosecond);

// The shapes of the rotating star and the circular reveal at full size.
void BM_FromPolygonStar(benchmark::State& state) {
    const TPoint star[] = {{-960, 540}, {480, 270},  {960, -540}, {1440, 270},
                           {2880, 540}, {1440, 810}, {960, 1620}, {480, 810}};
    for (auto _ : state) benchmark::DoNotOptimize(TRegion::FromPolygon(star, 8));
}
BENCHMARK(BM_FromPolygonStar)->Unit(benchmark::kMicrosecond);

void BM_FromRoundRectCircle(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(TRegion::FromRoundRect(-200, -500, 2120, 1580, 2000, 2000));
}
BENCHMARK(BM_FromRoundRectCircle)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.run_name.function_name] = r.GetAdjustedCPUTime();
    }
    std::map<std::string, double> times;
};

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vantor::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    const auto full = t.find("BM_FullFrameCopy");
    for (const char* name : {"BM_RegionCopy10000Scattered", "BM_RegionCopy10000Grid"}) {
        const auto it = t.find(name);
        if (full != t.end() && it != t.end() && full->second > 0)
            std::printf("%s / BM_FullFrameCopy = %.2f (limit 2.00)\n", name,
                        it->second / full->second);
    }
    benchmark::Shutdown();
    return 0;
}
