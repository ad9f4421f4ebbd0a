// What preparing a hostile picture costs: small files of every format whose headers declare
// 16000 x 16000 or 60000 x 60000 pixels (tests/support/HostilePictures.h), each prepared for a
// 1920 x 1080 control as the show prepares it. Reported per file: the peak resident memory
// above the level just before the load (the kernel's high-water mark is reset first) and the
// wall time of one preparation; the targets are under 64 MB and under 50 ms. A real
// 12000 x 8000 JPEG (made here through the project's own encoder) runs beside them to show
// that a picture whose data does fill its size still prepares.
#include "display/Vantorscreen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegEncoder.h"
#include "support/HostilePictures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vantor;

namespace {

namespace fs = std::filesystem;

fs::path WorkFolder() {
    static const fs::path folder = [] {
        fs::path p = fs::temp_directory_path() / "vantor-bench-hostile";
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

// A kB figure of /proc/self/status ("VmRSS", "VmHWM").
int64_t StatusKb(const std::string& key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::strtoll(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}

// Sets the peak resident size back to the current one.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string MakePhoto() {
    const std::string path = (WorkFolder() / "photo-12000x8000.jpg").string();
    if (fs::exists(path)) return path;
    const int w = 12000, h = 8000;
    TBitmap photo(w, h);
    uint32_t noise = 12345;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = photo.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = int((noise >> 16) % 9) - 4;
            row[size_t(x) * 3] = uint8_t(std::clamp(90 + (x / 40 + y / 60) % 120 + grain, 0, 255));
            row[size_t(x) * 3 + 1] = uint8_t(std::clamp(60 + (x * y / 5000) % 150 + grain, 0, 255));
            row[size_t(x) * 3 + 2] = uint8_t(std::clamp(200 - y / 50 + grain, 0, 255));
        }
    }
    TJpegEncoder::SaveToFile(photo, path, 90);
    return path;
}

void Prepare(benchmark::State& state, const std::string& path, bool expectLoaded) {
    TVantorscreen control;
    control.SetAutoSize(false);
    control.SetBounds(0, 0, 1920, 1080);
    int64_t peakKb = 0;
    double seconds = 0;
    bool loaded = false;
    for (auto _ : state) {
        control.SetPrevPicture(nullptr);
        control.Picture().Clear();
        ResetPeak();
        const int64_t before = StatusKb("VmRSS");
        const auto t0 = std::chrono::steady_clock::now();
        loaded = control.LoadPictureFile(path);
        const auto t1 = std::chrono::steady_clock::now();
        peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
        seconds += std::chrono::duration<double>(t1 - t0).count();
    }
    if (loaded != expectLoaded)
        state.SkipWithError(loaded ? "hostile picture was loaded" : "photo did not load");
    state.counters["peak_rss_mb"] = double(peakKb) / 1024.0;
    state.counters["ms_each"] = 1000 * seconds / double(state.iterations());
    state.counters["loaded"] = loaded ? 1 : 0;
    state.counters["prepared_w"] = control.Picture().Width();
}

void RegisterAll() {
    for (const auto& format : test::HostileFormats())
        for (uint32_t side : {16000u, 60000u}) {
            const std::string name =
                std::string("hostile") + format.Extension + "/" + std::to_string(side);
            const std::string path =
                (WorkFolder() / ("hostile-" + std::to_string(side) + format.Extension)).string();
            const std::vector<uint8_t> bytes = test::HostilePicture(
                format.Extension, std::string(VANTOR_FIXTURES) + "/pictures/" + format.Source, side,
                side);
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            // Metafiles can fill any size: they are drawn at the fitted size and so do load.
            const bool metafile =
                std::string(format.Extension) == ".wmf" || std::string(format.Extension) == ".emf";
            benchmark::RegisterBenchmark(
                name.c_str(), [path, metafile](benchmark::State& s) { Prepare(s, path, metafile); })
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("photo.jpg/12000x8000",
                                 [](benchmark::State& s) { Prepare(s, MakePhoto(), true); })
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
