// The cost of one full paint of a 1920 x 1080 display control: composing the control's colour
// and the frame into the 32-bit PaintBuffer and copying it to the screen. Measured three ways:
// the composition alone (no window), the same with a tiled background picture, and a real
// repaint of an offscreen window through Qt's backing store. The target is at most 1.5 ms.
#include "display/Vantorscreen.h"
#include "platform/graphics/Canvas.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

using namespace vantor;

namespace {

constexpr int W = 1920, H = 1080;

TPicture PhotoLike(int w, int h) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = uint8_t(x * 255 / w);
            row[3 * x + 1] = uint8_t(y * 255 / h);
            row[3 * x + 2] = uint8_t((x ^ y) & 0xFF);
        }
    }
    TPicture p;
    p.SetBitmap(std::move(b));
    return p;
}

// A control showing a full-size frame (brought in at once with style 0).
void ShowFrame(TVantorscreen& c, int frameW, int frameH) {
    c.SetAutoSize(false);
    c.SetBounds(0, 0, W, H);
    c.SetColor(0x202020);
    c.SetCenter(true);
    const TPicture pic = PhotoLike(frameW, frameH);
    c.SetPicture(&pic);
    c.SetThreaded(false);
    c.SetStyle(0);
    c.Execute();
    c.Refresh();
}

void BM_PaintComposition(benchmark::State& state) {
    TVantorscreen c;
    ShowFrame(c, int(state.range(0)), H);
    for (auto _ : state) {
        c.Refresh();
        benchmark::DoNotOptimize(c.PaintBuffer().Bits());
    }
}
BENCHMARK(BM_PaintComposition)->Arg(1920)->Arg(1439)->Unit(benchmark::kMillisecond);

void BM_PaintCompositionTiledBackground(benchmark::State& state) {
    TVantorscreen c;
    ShowFrame(c, 1439, H);
    const TPicture tile = PhotoLike(64, 64);
    c.SetBgPicture(&tile);
    for (auto _ : state) {
        c.Refresh();
        benchmark::DoNotOptimize(c.PaintBuffer().Bits());
    }
}
BENCHMARK(BM_PaintCompositionTiledBackground)->Unit(benchmark::kMillisecond);

void BM_PaintToWindow(benchmark::State& state) {
    QWidget window;
    window.resize(W, H);
    window.show();
    QApplication::processEvents();
    TVantorscreen c(&window);
    ShowFrame(c, W, H);
    QApplication::processEvents();
    for (auto _ : state) {
        c.Refresh();
        benchmark::DoNotOptimize(c.PaintBuffer().Bits());
    }
}
BENCHMARK(BM_PaintToWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
