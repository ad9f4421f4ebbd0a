// Frame cost of the transition styles outside the rectangle family at 1920 x 1080 and 3840 x
// 2160, against the floor every frame pays: copying two frame-sized buffers. Each iteration
// composes one frame through the frame composer, the progress cycling 4, 8, .., 100 as a
// transition with Step 4 runs, so the time per iteration is the mean frame time over a whole
// transition. Random styles start from a fixed generator state.
#include "platform/system/Random.h"
#include "effects/FrameComposer.h"
#include "effects/FrameGeometry.h"
#include "effects/RegionStyles.h"
#include "effects/StyleTable.h"
#include "platform/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace vantor {
namespace {

TBitmap Picture(int w, int h, int seed) {
    TBitmap b(w, h);
    uint32_t noise = uint32_t(seed) * 2654435761u + 1;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int i = 0; i < 3 * w; ++i) {
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            row[i] = uint8_t((i / 3 + y) * (seed + 1) / 16 + (noise & 15));
        }
    }
    return b;
}

struct Pictures {
    Pictures(int w, int h) : oldPic(Picture(w, h, 1)), newPic(Picture(w, h, 2)), screen(w, h) {}
    TBitmap oldPic, newPic, screen;
};

Pictures& PicturesOf(int w, int h) {
    static std::unique_ptr<Pictures> hd, uhd;
    auto& slot = w > 2000 ? uhd : hd;
    if (!slot) slot = std::make_unique<Pictures>(w, h);
    return *slot;
}

void BM_Floor(benchmark::State& state) {
    Pictures& p = PicturesOf(int(state.range(0)), int(state.range(1)));
    const size_t bytes = size_t(p.screen.Pitch()) * size_t(p.screen.Height());
    for (auto _ : state) {
        std::memcpy(p.screen.Bits(), p.oldPic.Bits(), bytes);
        std::memcpy(p.screen.Bits(), p.newPic.Bits(), bytes);
        benchmark::ClobberMemory();
    }
}

void BM_Style(benchmark::State& state, int style) {
    Pictures& p = PicturesOf(int(state.range(0)), int(state.range(1)));
    TFrameComposer composer(p.screen, p.oldPic, p.newPic);
    composer.Style = style;
    composer.Step = 4;
    RandSeed(12345);
    int progress = 0;
    for (auto _ : state) {
        progress = progress >= 100 ? 4 : progress + 4;
        composer.Progress = progress;
        composer.NewFrame();
        benchmark::ClobberMemory();
    }
}

// The region alone, without drawing through it.
void BM_Region(benchmark::State& state, int style) {
    const int w = int(state.range(0)), h = int(state.range(1));
    RandSeed(12345);
    int progress = 0;
    for (auto _ : state) {
        progress = progress >= 100 ? 4 : progress + 4;
        auto region = BuildStyleRegion(style, EffectExtents({0, 0, w, h}, 4, progress));
        benchmark::DoNotOptimize(region);
    }
}

void Register() {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{3840, 2160}}) {
        benchmark::RegisterBenchmark("Floor", BM_Floor)
            ->Args({w, h})
            ->Unit(benchmark::kMillisecond);
        for (int style : StylesWhere(
                 [](const TStyleRow& row) { return row.Route() != TStyleRoute::Rectangle; }))
            benchmark::RegisterBenchmark(("Style" + std::to_string(style)).c_str(),
                                         [style](benchmark::State& s) { BM_Style(s, style); })
                ->Args({w, h})
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
        for (int style :
             StylesWhere([](const TStyleRow& row) { return row.Route() == TStyleRoute::Region; }))
            benchmark::RegisterBenchmark(("Region" + std::to_string(style)).c_str(),
                                         [style](benchmark::State& s) { BM_Region(s, style); })
                ->Args({w, h})
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.1);
    }
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    vantor::Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
