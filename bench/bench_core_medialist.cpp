// Expanding a picture folder of 20,000 files (JPEG, GIF and BMP, mixed case) into the picture
// list, alone and a second time into a list that already holds every picture (the duplicate
// test at its busiest), and shuffling a list of that size.
#include "core/MediaList.h"
#include "platform/system/Random.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdlib.h>

namespace {

constexpr int Pictures = 20000;

// A temporary folder of empty picture files, made once and removed at exit.
const std::string& PictureFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-bench-XXXXXX").string();
        std::string dir = std::string(::mkdtemp(pattern.data())) + "/";
        const char* exts[] = {".jpg", ".JPG", ".gif", ".bmp"};
        for (int i = 0; i < Pictures; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%05d%s", i % 3 ? "pic" : "Pic",
                          (i * 7919) % Pictures, exts[i % 4]);
            std::ofstream(dir + name);
        }
        std::atexit([] { std::filesystem::remove_all(PictureFolder()); });
        return dir;
    }();
    return folder;
}

void BM_AddPictureFolder(benchmark::State& state) {
    const std::string& folder = PictureFolder();
    for (auto _ : state) {
        vantor::TMediaList list;
        vantor::AddPictureFolder(folder, list);
        if (list.size() != static_cast<size_t>(Pictures)) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations() * Pictures);
}
BENCHMARK(BM_AddPictureFolder)->Unit(benchmark::kMillisecond);

void BM_AddPictureFolderAgain(benchmark::State& state) {
    const std::string& folder = PictureFolder();
    vantor::TMediaList full;
    vantor::AddPictureFolder(folder, full);
    for (auto _ : state) {
        vantor::TMediaList list = full;
        vantor::AddPictureFolder(folder, list);
        if (list.size() != static_cast<size_t>(Pictures)) state.SkipWithError("duplicates added");
    }
    state.SetItemsProcessed(state.iterations() * Pictures);
}
BENCHMARK(BM_AddPictureFolderAgain)->Unit(benchmark::kMillisecond);

void BM_ShuffleList(benchmark::State& state) {
    vantor::TMediaList list;
    for (int i = 0; i < Pictures; ++i) list.push_back("/pictures/pic" + std::to_string(i) + ".jpg");
    vantor::RandSeed(1);
    for (auto _ : state) vantor::DrawPermutation(list);
    state.SetItemsProcessed(state.iterations() * Pictures);
}
BENCHMARK(BM_ShuffleList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
