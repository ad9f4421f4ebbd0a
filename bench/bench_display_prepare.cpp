// Loading and preparing a 6000 x 4000 photo-like JPEG for a 1920 x 1080 and for a 3840 x 2160
// control against a plain full-scale libjpeg decode of the same file, side by side in one run.
// The preparation decodes at the coarsest halving DCT scale that still covers the fitted size and
// area-averages down to it while decoding, in bands on threads of their own (as many as the
// machine has cores, at most four: "bands"; each band below the first enters the stream through
// the row seeker, whose own cost the second benchmark shows), so the ratio that counts is of
// wall time: "ratio"
// is the median over the iterations of each preparation against the full decode just before it
// ("mean_ratio" the ratio of the totals; "cpu_ratio" is of the process's CPU time, all threads
// together). On a shared machine wall times wander: run it when the machine is quiet (or under a
// real-time policy, e.g. chrt -f 5, which the band threads inherit). The JPEG is made in the
// setup, through the project's own encoder. max_diff, mean_diff and over6_ppm compare the
// prepared pixels with the full-scale decode resized to the same size.
#include "display/PicturePreparer.h"
#include "display/Vantorscreen.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegEncoder.h"
#include "platform/graphics/JpegRowSeeker.h"
#include "platform/graphics/Resampler.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>

using namespace vantor;

namespace {

constexpr int PhotoW = 6000, PhotoH = 4000;

// Smooth shading, a few hard edges and fine grain, compressed at quality 90: the mix of low and
// high frequencies a camera picture has.
std::string MakePhoto() {
    const std::string path =
        (std::filesystem::temp_directory_path() / "vantor-bench-photo.jpg").string();
    TBitmap photo(PhotoW, PhotoH);
    uint32_t noise = 12345;
    for (int y = 0; y < PhotoH; ++y) {
        uint8_t* row = photo.ScanLine(y);
        for (int x = 0; x < PhotoW; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = int((noise >> 16) % 7) - 3;
            const double sky = 127 + 100 * std::sin(x * 0.0011) * std::cos(y * 0.0017);
            const bool hill = y > 2600 + int(300 * std::sin(x * 0.003));
            const int r = int(hill ? 60 + (x % 97) / 3 : sky) + grain;
            const int g = int(hill ? 110 + (y % 53) : sky * 0.9 + 20) + grain;
            const int b = int(hill ? 40 : 200 - y / 40) + grain;
            row[size_t(x) * 3] = uint8_t(std::clamp(b, 0, 255));
            row[size_t(x) * 3 + 1] = uint8_t(std::clamp(g, 0, 255));
            row[size_t(x) * 3 + 2] = uint8_t(std::clamp(r, 0, 255));
        }
    }
    TJpegEncoder::SaveToFile(photo, path, 90);
    return path;
}

const std::string& Photo() {
    static const std::string path = MakePhoto();
    return path;
}

// A plain libjpeg decode at full scale into blue-green-red rows.
void DecodeFullScale(const std::string& path, std::vector<uint8_t>& pixels) {
    FILE* f = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const size_t stride = (size_t(cinfo.output_width) * 3 + 3) & ~size_t(3);
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW p = pixels.data() + stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
}

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Both in one benchmark, alternating, so the two figures come from the same conditions.
void BM_PrepareAgainstFullDecode(benchmark::State& state) {
    const std::string& path = Photo();
    std::vector<uint8_t> pixels;
    TVantorscreen control;
    control.SetAutoSize(false);
    control.SetBounds(0, 0, int(state.range(0)), int(state.range(1)));
    // The decode alone at the scale the preparation picks, to show where its time goes.
    TDecodeOptions scaled;
    const int w = int(state.range(0)), h = int(state.range(1));
    scaled.MinimumSize = [w, h](int fullW, int fullH) {
        return TPicturePreparer::FittedSize(0, fullW, fullH, w, h);
    };
    double decodeSeconds = 0, prepareSeconds = 0, scaledSeconds = 0, fitSeconds = 0;
    double decodeCpu = 0, prepareCpu = 0;
    int scaledWidth = 0;
    std::vector<double> ratios;  // each iteration's preparation against its own full decode
    for (auto _ : state) {
        const double t0 = Seconds(CLOCK_MONOTONIC), c0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        DecodeFullScale(path, pixels);
        const double t1 = Seconds(CLOCK_MONOTONIC), c1 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        control.SetPrevPicture(nullptr);
        if (!control.LoadPictureFile(path)) state.SkipWithError("preparation failed");
        const double t2 = Seconds(CLOCK_MONOTONIC), c2 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        scaledWidth = TGraphicLoader::DecodeFile(path, scaled).Bitmap.Width();
        const double t3 = Seconds(CLOCK_MONOTONIC);
        TPreparationRequest rq;
        rq.FileName = path;
        rq.Width = w;
        rq.Height = h;
        rq.UseExifOrientation = false;
        benchmark::DoNotOptimize(TPicturePreparer::DecodeAndFit(rq).Width());
        fitSeconds += Seconds(CLOCK_MONOTONIC) - t3;
        decodeSeconds += t1 - t0;
        prepareSeconds += t2 - t1;
        ratios.push_back((t2 - t1) / (t1 - t0));
        scaledSeconds += t3 - t2;
        decodeCpu += c1 - c0;
        prepareCpu += c2 - c1;
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["cpu_ratio"] = prepareCpu / decodeCpu;
    state.counters["scaled_decode_ms"] = 1000 * scaledSeconds / double(state.iterations());
    state.counters["scaled_w"] = scaledWidth;
    const double n = double(state.iterations());
    state.counters["full_decode_ms"] = 1000 * decodeSeconds / n;
    state.counters["prepare_ms"] = 1000 * prepareSeconds / n;
    // The median of the iterations' ratios: a moment of someone else's load on a shared machine
    // spoils one pair, not the figure.
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["mean_ratio"] = prepareSeconds / decodeSeconds;
    state.counters["decode_fit_ms"] = 1000 * fitSeconds / n;
    // How far the prepared pixels are from the plainest preparation: the full-scale decode,
    // resampled to the fitted size. JPEG tests allow 6 levels per channel.
    TBitmap full(PhotoW, PhotoH);
    const size_t stride = (size_t(PhotoW) * 3 + 3) & ~size_t(3);
    for (int y = 0; y < PhotoH; ++y)
        std::memcpy(full.ScanLine(y), pixels.data() + stride * size_t(y), size_t(PhotoW) * 3);
    const TBitmap& got = control.Picture().Bitmap();
    const TBitmap want = TResampler::Resize(full, got.Width(), got.Height());
    int maxDiff = 0;
    double sumDiff = 0, over = 0;
    for (int y = 0; y < got.Height(); ++y)
        for (int i = 0; i < got.Width() * 3; ++i) {
            const int d = std::abs(got.ScanLine(y)[i] - want.ScanLine(y)[i]);
            maxDiff = std::max(maxDiff, d);
            sumDiff += d;
            over += d > 6;
        }
    const double channels = 3.0 * got.Width() * got.Height();
    state.counters["max_diff"] = maxDiff;
    state.counters["mean_diff"] = sumDiff / channels;
    state.counters["over6_ppm"] = 1e6 * over / channels;
    state.counters["bands"] = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    state.counters["prepared_w"] = control.Picture().Width();
    state.counters["prepared_h"] = control.Picture().Height();
}
BENCHMARK(BM_PrepareAgainstFullDecode)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);

// What a lower band pays to enter the same photo at its last row of MCUs: the row seeker's walk
// and stream ("seek_ms") against libjpeg skipping the rows above at half scale
// ("libjpeg_skip_ms"), alternating; "ratio" is the median of each pair's.
void BM_SeekAgainstLibjpegSkip(benchmark::State& state) {
    std::ifstream in(Photo(), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    const TJpegRowSeeker seeker(bytes.data(), bytes.size());
    if (!seeker.Usable()) return state.SkipWithError("the photo cannot be entered");
    const int row = seeker.McuRows() - 1;
    double seekSeconds = 0, skipSeconds = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = Seconds(CLOCK_MONOTONIC);
        int firstRow = 0;
        benchmark::DoNotOptimize(seeker.StreamFrom(row, &firstRow).size());
        const double t1 = Seconds(CLOCK_MONOTONIC);
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr err{};
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.scale_num = 4;
        cinfo.scale_denom = 8;
        jpeg_start_decompress(&cinfo);
        jpeg_skip_scanlines(&cinfo, JDIMENSION(row * seeker.McuRowHeight() / 2));
        jpeg_abort_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        const double t2 = Seconds(CLOCK_MONOTONIC);
        seekSeconds += t1 - t0;
        skipSeconds += t2 - t1;
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    const double n = double(state.iterations());
    state.counters["seek_ms"] = 1000 * seekSeconds / n;
    state.counters["libjpeg_skip_ms"] = 1000 * skipSeconds / n;
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_SeekAgainstLibjpegSkip)->Iterations(11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
