// Small helpers shared by the display tests: solid and patterned pictures, a BMP writer for
// picture files made on the fly, and a wait that keeps the UI thread serving the worker.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/UiCallQueue.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace vantor::test {

inline TBitmap Solid(int w, int h, TColor c) {
    TBitmap b(w, h);
    b.Canvas().Brush.Color = c;
    b.Canvas().FillRect(b.BoundsRect());
    return b;
}

inline TPicture SolidPicture(int w, int h, TColor c) {
    TPicture p;
    p.SetBitmap(Solid(w, h, c));
    return p;
}

inline bool SameBitmap(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

// Keeps the UI thread running handed-over calls and Qt events until pred holds or the time
// runs out.
inline bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QCoreApplication::processEvents();
        TUiCallQueue::RunPending();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Writes bmp as a 24-bit bottom-up BMP file.
inline void WriteBmp(const std::string& path, const TBitmap& bmp) {
    const int w = bmp.Width(), h = bmp.Height();
    const uint32_t stride = uint32_t(w * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(h);
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    std::string out = "BM";
    le(out, 54 + dataSize, 4);
    le(out, 0, 4);
    le(out, 54, 4);
    le(out, 40, 4);
    le(out, uint32_t(w), 4);
    le(out, uint32_t(h), 4);
    le(out, 1, 2);
    le(out, 24, 2);
    le(out, 0, 4);
    le(out, dataSize, 4);
    le(out, 2835, 4);
    le(out, 2835, 4);
    le(out, 0, 4);
    le(out, 0, 4);
    for (int y = h - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(bmp.ScanLine(y)), size_t(w) * 3);
        out.append(stride - size_t(w) * 3, '\0');
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        path = std::filesystem::temp_directory_path() /
               ("vantor-display-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

}  // namespace vantor::test
