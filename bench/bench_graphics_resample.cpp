// The resampler alone, on the sizes the preparation of a 6000 x 4000 photo hands it: the
// half-scale decode for a 1920 x 1080 screen (3000 x 2000 to 1619 x 1080) and the full-scale one
// for a 3840 x 2160 screen (6000 x 4000 to 3239 x 2160), and an enlargement. The source here is
// a whole bitmap larger than the caches; inside a decode the rows come fresh from the decoder.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Resampler.h"

#include <benchmark/benchmark.h>

using namespace vantor;

namespace {

TBitmap Noise(int w, int h) {
    TBitmap b(w, h);
    uint32_t n = 1;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int i = 0; i < w * 3; ++i) row[i] = uint8_t((n = n * 1103515245u + 12345u) >> 24);
    }
    return b;
}

void BM_Resize(benchmark::State& state) {
    const TBitmap src = Noise(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        TBitmap out = TResampler::Resize(src, int(state.range(2)), int(state.range(3)));
        benchmark::DoNotOptimize(out.Bits());
    }
}
BENCHMARK(BM_Resize)
    ->Args({3000, 2000, 1619, 1080})
    ->Args({6000, 4000, 3239, 2160})
    ->Args({1000, 700, 1542, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
