// vantorfx bench: what one frame of each style costs, against what any frame must cost. Each style
// runs whole transitions (progress Step, 2 Step, ... up to 100, as the driver steps them) between
// two photo-like pictures through the same TFrameComposer the display control uses, and reports
// the median frame time. The floor is measured in the same run on the same buffers: copying the
// old picture into the frame and the new one over it. The process is pinned to the core it runs
// on, so every figure is a one-core figure.
#include "tools/Command.h"
#include "tools/JsonText.h"
#include "tools/Options.h"
#include "tools/PictureFiles.h"

#include "effects/Effects.h"
#include "effects/FrameComposer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Random.h"

#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <tuple>

using namespace vantor;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// CPU time of this thread in milliseconds: a frame is timed by what it costs its core, so other
// processes that take turns on that core do not show up in the figures.
double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A smooth sky-to-ground gradient with soft blobs and fine grain, like a photograph.
TBitmap PhotoLike(int w, int h, uint32_t seed, bool warm) {
    TBitmap b(w, h);
    uint32_t noise = seed * 2654435761u + 1;
    const double cx = w * (warm ? 0.3 : 0.65), cy = h * (warm ? 0.4 : 0.55);
    const double radius = 0.35 * std::min(w, h);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = b.ScanLine(y);
        const double fy = double(y) / std::max(h - 1, 1);
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / std::max(w - 1, 1);
            const double d = std::hypot(x - cx, y - cy) / radius;
            const double blob = d < 1 ? (1 - d * d) : 0;
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            const int grain = int(noise & 15) - 8;
            double r = warm ? 200 - 120 * fy + 50 * blob : 60 + 80 * fx + 40 * blob;
            double g = warm ? 120 + 60 * fx - 40 * fy : 110 + 90 * fy * (1 - fx) + 80 * blob;
            double bl = warm ? 60 + 90 * fy + 20 * blob : 190 - 100 * fy + 30 * blob;
            row[3 * x] = uint8_t(std::clamp(int(bl) + grain, 0, 255));
            row[3 * x + 1] = uint8_t(std::clamp(int(g) + grain, 0, 255));
            row[3 * x + 2] = uint8_t(std::clamp(int(r) + grain, 0, 255));
        }
    }
    return b;
}

// "1-57,60,118" -> the styles in that order; nullopt on a malformed list.
std::optional<std::vector<int>> ParseStyles(const std::string& text) {
    std::vector<int> styles;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t comma = std::min(text.find(',', pos), text.size());
        const std::string item = text.substr(pos, comma - pos);
        const size_t dash = item.find('-');
        const auto lo = vantorfx::ParseInt(item.substr(0, dash), 0, EffectCount);
        const auto hi = dash == std::string::npos
                            ? lo
                            : vantorfx::ParseInt(item.substr(dash + 1), 0, EffectCount);
        if (!lo || !hi || *hi < *lo) return std::nullopt;
        for (int s = *lo; s <= *hi; ++s) styles.push_back(s);
        pos = comma + 1;
    }
    return styles;
}

// Copying the old picture into the frame and the new one over it, timed as one sample.
double FloorSample(TBitmap& screen, const TBitmap& oldPic, const TBitmap& newPic) {
    const size_t bytes = size_t(screen.Pitch()) * size_t(screen.Height());
    const double t0 = CpuMs();
    std::memcpy(screen.Bits(), oldPic.Bits(), bytes);
    std::memcpy(screen.Bits(), newPic.Bits(), bytes);
    const double t1 = CpuMs();
    // Keep the copies observable so that they are not optimised away.
    volatile uint8_t sink = screen.Bits()[bytes / 2];
    (void)sink;
    return t1 - t0;
}

void PinToOneCore() {
    const int cpu = sched_getcpu();
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof(set), &set);  // refused: the figures are merely noisier
}

int RunBench(const std::vector<std::string>& args) {
    int w = 1920, h = 1080, step = 4;
    bool json = false;
    std::vector<int> styles;
    for (int s = 1; s <= EffectCount; ++s) styles.push_back(s);
    vantorfx::TOptionParser options(
        {"bench", "",
         "  Times frame composition per style over whole transitions, on one core, and prints\n"
         "  per style the median time of one frame and its ratio to the floor: copying two\n"
         "  frame-sized buffers (old picture, then new one) in the same run. Times are the\n"
         "  thread's CPU time, so other processes sharing the core do not count.\n"},
        {
            {"size", "WxH", "frame size, at most 64M pixels (default 1920x1080)",
             vantorfx::Parsed(
                 [&](const std::string& v) {
                     const auto s = vantorfx::ParseSize(v);
                     if (!s || int64_t(s->first) * s->second > TBitmap::MaxPixels / 4) return false;
                     std::tie(w, h) = *s;
                     return true;
                 },
                 "WxH of at most 64M pixels")},
            {"styles", "LIST", "style numbers and ranges such as 1-57,60 (default 1-150)",
             vantorfx::Parsed(
                 [&](const std::string& v) {
                     const auto list = ParseStyles(v);
                     if (!list || list->empty()) return false;
                     styles = *list;
                     return true;
                 },
                 "a list of styles 0..150 such as 1-57,60")},
            {"step", "S", "step 1..100 (default 4)", vantorfx::Number(step, 1, 100)},
            {"json", nullptr, "print one JSON object instead of a table", vantorfx::Flag(json)},
        });
    if (const auto exit = options.Parse(args)) return *exit;

    PinToOneCore();
    const TBitmap oldPic = PhotoLike(w, h, 1, true);
    TBitmap newPic = PhotoLike(w, h, 2, false);
    TBitmap oldCopy(oldPic);
    TBitmap screen(w, h);

    std::vector<double> floorSamples;
    auto sampleFloor = [&](int n) {
        for (int i = 0; i < n; ++i) floorSamples.push_back(FloorSample(screen, oldPic, newPic));
    };
    sampleFloor(5);  // warm-up, then the counted samples
    floorSamples.clear();
    sampleFloor(25);

    struct Result {
        int style;
        double median;
    };
    std::vector<Result> results;
    const int frames = (100 + step - 1) / step;
    for (int style : styles) {
        std::vector<double> times;
        const auto start = Clock::now();
        // Whole transitions until there are enough frames and enough time to be steady.
        for (int run = 0; run < 40; ++run) {
            RandSeed(1);
            for (int k = 1; k <= frames; ++k) {
                TFrameComposer composer(screen, oldCopy, newPic);
                composer.Style = style;
                composer.Step = step;
                composer.Progress = std::min(100, k * step);
                const double t0 = CpuMs();
                composer.NewFrame();
                times.push_back(CpuMs() - t0);
            }
            if (run >= 1 && times.size() >= 50 && Ms(Clock::now() - start) > 150) break;
        }
        results.push_back({style, Median(times)});
        sampleFloor(3);  // the floor keeps being sampled across the whole run
    }
    const double floorMs = Median(floorSamples);

    char buf[256];
    if (json) {
        std::snprintf(
            buf, sizeof buf,
            "{\"width\": %d, \"height\": %d, \"step\": %d, \"floor_ms\": %.4f, \"styles\": [", w, h,
            step, floorMs);
        std::string out = buf;
        for (size_t i = 0; i < results.size(); ++i) {
            const Result& r = results[i];
            std::snprintf(buf, sizeof buf,
                          "{\"style\": %d, \"name\": %s, \"median_ms\": %.4f, \"ratio\": %.3f}",
                          r.style,
                          vantorfx::JsonString(r.style ? EffectName(r.style) : "None").c_str(),
                          r.median, floorMs > 0 ? r.median / floorMs : 0.0);
            out += (i ? ", " : "") + std::string(buf);
        }
        std::cout << out << "]}\n";
        return 0;
    }
    std::printf("%dx%d, step %d, one core; floor (two frame copies) %.3f ms\n", w, h, step,
                floorMs);
    std::printf("%5s  %-52s %10s %7s\n", "style", "name", "median ms", "ratio");
    for (const Result& r : results)
        std::printf("%5d  %-52s %10.3f %7.2f\n", r.style, r.style ? EffectName(r.style) : "None",
                    r.median, floorMs > 0 ? r.median / floorMs : 0.0);
    return 0;
}

const vantorfx::CommandRegistration benchCommand(
    "bench", "frame composition time per style against the two-copy floor", RunBench);

}  // namespace
