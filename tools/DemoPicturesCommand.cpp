// vantorfx demo-pictures DIR: draws the demo pictures that scripts/demo shows, with the project's
// own bitmaps, regions and text renderer, and writes them as JPEG files. Nine full-HD pictures
// with different structure (smooth gradients, hard edges, fine detail, large flat areas) so that
// every family of transitions has something to show. The drawing is seeded, so the pictures are
// the same every time.
#include "tools/Command.h"
#include "tools/Options.h"
#include "tools/PictureFiles.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/JpegEncoder.h"
#include "platform/graphics/Region.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/system/Random.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

using namespace vantor;

namespace {

// The size of every demo picture; VerticalGradient, Ridge, Label and the scenes use these
// constants, not the bitmap's own size.
constexpr int W = 1920;
constexpr int H = 1080;

TColor Hue(double h, double s = 1.0, double v = 1.0) {
    // Wraps any hue, negative ones too, into [0, 1) and scales it to [0, 6): h = -0.25 becomes
    // 0.75 and then 4.5, so i = 4 and f = 0.5.
    h = std::fmod(std::fmod(h, 1.0) + 1.0, 1.0) * 6.0;
    const int i = int(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // These defaults serve sector 0, which has no case; with s = 1 and v = 1, sector 4 at f = 0.5
    // gives r = 0.5, g = 0, b = 1, stored as RGB(127, 0, 255) because the cast truncates.
    double r = v, g = t, b = p;
    switch (i) {
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        case 5:
            r = v, g = p, b = q;
            break;
    }
    return RGB(uint8_t(r * 255), uint8_t(g * 255), uint8_t(b * 255));
}

TColor Mix(TColor a, TColor b, double t) {
    // Linear blend per channel, rounded: halfway between 0 and 255 gives lround(127.5) = 128.
    auto m = [t](int x, int y) { return uint8_t(std::lround(x + (y - x) * t)); };
    return RGB(m(GetRValue(a), GetRValue(b)), m(GetGValue(a), GetGValue(b)),
               m(GetBValue(a), GetBValue(b)));
}

// Sets every pixel to f(x, y).
template <class F>
void Shade(TBitmap& bmp, F&& f) {
    for (int y = 0; y < bmp.Height(); ++y) {
        uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < bmp.Width(); ++x) {
            const TColor c = f(x, y);
            // Writes three bytes per pixel in blue, green, red order, so bmp must have that row
            // layout.
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
}

void VerticalGradient(TBitmap& bmp, TColor top, TColor bottom) {
    // Divides by H - 1, so the bottom colour is reached on row H - 1 of an H-tall bitmap.
    Shade(bmp, [&](int, int y) { return Mix(top, bottom, double(y) / (H - 1)); });
}

void FillRegion(TBitmap& bmp, const TRegion& region, TColor color) {
    // The clip limits the full-bitmap fill to the region, and it is removed afterwards so that
    // later drawing is not cut to it.
    bmp.Canvas().SetClipRegion(region);
    bmp.Canvas().Brush.Color = color;
    bmp.Canvas().FillRect(bmp.BoundsRect());
    bmp.Canvas().SetClipRegion(std::nullopt);
}

TRegion Ellipse(int cx, int cy, int rx, int ry) {
    // Corner diameters equal to the full width and height turn the rounded rectangle into an
    // ellipse.
    return TRegion::FromRoundRect(cx - rx, cy - ry, cx + rx, cy + ry, 2 * rx, 2 * ry);
}

// A ridge line across the picture from seeded sines, filled down to the bottom edge.
TRegion Ridge(int base, int amplitude, double f1, double f2, double phase) {
    std::vector<TPoint> pts;
    // Points every 16 pixels up to x = 1920 inclusive; the weights 0.6 and 0.4 keep the line
    // within amplitude of base.
    for (int x = 0; x <= W; x += 16)
        pts.push_back({x, base - int(amplitude * (0.6 * std::sin(x * f1 + phase) +
                                                  0.4 * std::sin(x * f2 + 2 * phase)))});
    // Closing through the two bottom corners makes the polygon everything below the line.
    pts.push_back({W, H});
    pts.push_back({0, H});
    return TRegion::FromPolygon(pts.data(), int(pts.size()));
}

void Label(TBitmap& bmp, const std::string& text) {
    TFont font;
    font.Name = "DejaVu Sans";
    font.Size = 40;
    font.Bold = true;
    font.Color = clBlack;
    // A black copy 2 pixels right and down, then white on top, gives the label a shadow on light
    // and dark areas alike.
    TextRenderer::TextOut(bmp.Canvas(), font, 62, H - 118, text);
    font.Color = clWhite;
    TextRenderer::TextOut(bmp.Canvas(), font, 60, H - 120, text);
}

void Dawn(TBitmap& b) {
    VerticalGradient(b, RGB(30, 20, 90), RGB(250, 150, 60));
    // The sun is filled before the ridges, so the ridges drawn later cover whatever part of it
    // lies below their line.
    FillRegion(b, Ellipse(1300, 640, 150, 150), RGB(255, 230, 120));
    FillRegion(b, Ridge(760, 60, 0.004, 0.011, 0.5), RGB(60, 30, 60));
    FillRegion(b, Ridge(900, 40, 0.006, 0.017, 2.0), RGB(25, 15, 30));
}

void Ocean(TBitmap& b) {
    Shade(b, [](int x, int y) {
        const double wave = std::sin(x * 0.01 + y * 0.05) + std::sin(x * 0.023 - y * 0.031);
        // wave spans -2..2, so it shifts depth by at most 0.16 before the clamp.
        const double depth = double(y) / H;
        return Mix(RGB(120, 200, 240), RGB(0, 40, 110), std::clamp(depth + wave * 0.08, 0.0, 1.0));
    });
}

void Tiles(TBitmap& b) {
    for (int ty = 0; ty < H; ty += 120)
        for (int tx = 0; tx < W; tx += 120) {
            // Checkerboard by the parity of (tx + ty) / 120: tx = 120, ty = 0 is odd and gets
            // full-saturation Hue(0.0625); even tiles get a pale hue from the row.
            b.Canvas().Brush.Color = ((tx + ty) / 120) % 2 ? Hue(tx / double(W) + ty / 3000.0)
                                                           : Hue(ty / double(H), 0.3, 0.95);
            b.Canvas().FillRect({tx, ty, tx + 120, ty + 120});
        }
}

void Rings(TBitmap& b) {
    Shade(b, [](int x, int y) {
        const double r = std::hypot(x - W / 2.0, y - H / 2.0);
        // Rings 40 pixels wide alternate in brightness: r = 45 gives 45 / 40 = 1, odd, so 0.95.
        return Hue(r / 700.0, 0.8, (int(r) / 40) % 2 ? 0.95 : 0.6);
    });
}

void Rainbow(TBitmap& b) {
    // The hue repeats every 1600 along x + y, which gives diagonal bands.
    Shade(b, [](int x, int y) { return Hue((x + y) / 1600.0, 0.75, 0.9); });
}

void Night(TBitmap& b) {
    VerticalGradient(b, RGB(2, 4, 20), RGB(20, 30, 70));
    // A fixed seed puts the stars in the same places every run.
    RandSeed(4711);
    for (int i = 0; i < 900; ++i) {
        const int x = int(Rand(W)), y = int(Rand(H * 3 / 4)), s = 1 + int(Rand(3));
        b.Canvas().Brush.Color = Mix(RGB(180, 190, 255), clWhite, Rand(100) / 100.0);
        b.Canvas().FillRect({x, y, x + s, y + s});
    }
    // Subtracting a slightly smaller disc, shifted up and right, leaves a crescent.
    const TRegion moon = Ellipse(1500, 260, 120, 120).Subtract(Ellipse(1560, 220, 110, 110));
    FillRegion(b, moon, RGB(250, 245, 210));
    FillRegion(b, Ridge(950, 30, 0.003, 0.02, 1.0), RGB(5, 8, 12));
}

void Mountains(TBitmap& b) {
    VerticalGradient(b, RGB(140, 190, 240), RGB(230, 240, 250));
    FillRegion(b, Ridge(520, 180, 0.005, 0.013, 0.0), RGB(120, 130, 160));
    FillRegion(b, Ridge(700, 140, 0.007, 0.019, 1.3), RGB(70, 100, 90));
    FillRegion(b, Ridge(880, 80, 0.004, 0.027, 2.6), RGB(35, 70, 40));
}

void Plasma(TBitmap& b) {
    Shade(b, [](int x, int y) {
        // v is the sum of four sines and lies in -4..4, so v / 8 + 0.5 stays in 0..1.
        const double v = std::sin(x * 0.012) + std::sin(y * 0.017) + std::sin((x + y) * 0.008) +
                         std::sin(std::hypot(x - 600.0, y - 300.0) * 0.02);
        return Hue(v / 8.0 + 0.5, 0.9, 0.9);
    });
}

void Blocks(TBitmap& b) {
    b.Canvas().Brush.Color = RGB(245, 240, 230);
    b.Canvas().FillRect(b.BoundsRect());
    const TColor colours[] = {RGB(200, 30, 30), RGB(20, 60, 170), RGB(240, 200, 20), clBlack};
    // A fixed seed gives the same block layout every run.
    RandSeed(1234);
    for (int i = 0; i < 14; ++i) {
        const int x = int(Rand(W - 300)), y = int(Rand(H - 300));
        b.Canvas().Brush.Color = colours[i % 4];
        b.Canvas().FillRect({x, y, x + 120 + int(Rand(400)), y + 80 + int(Rand(300))});
    }
    b.Canvas().Brush.Color = clBlack;
    // Black bars 14 pixels wide at x = 240, 660, 1080, 1500 and y = 200, 530, 860.
    for (int x = 240; x < W; x += 420) b.Canvas().FillRect({x, 0, x + 14, H});
    for (int y = 200; y < H; y += 330) b.Canvas().FillRect({0, y, W, y + 14});
}

struct Demo {
    const char* file;
    const char* label;
    void (*draw)(TBitmap&);
};

const Demo kDemos[] = {
    {"01-dawn.jpg", "Dawn", Dawn},
    {"02-ocean.jpg", "Ocean", Ocean},
    {"03-tiles.jpg", "Tiles", Tiles},
    {"04-rings.jpg", "Rings", Rings},
    {"05-rainbow.jpg", "Rainbow", Rainbow},
    {"06-night.jpg", "Night", Night},
    {"07-mountains.jpg", "Mountains", Mountains},
    {"08-plasma.jpg", "Plasma", Plasma},
    {"09-blocks.jpg", "Blocks", Blocks},
};

int Run(const std::vector<std::string>& args) {
    vantorfx::TOptionParser options(
        {"demo-pictures", "DIR",
         "  Draws the nine 1920x1080 demo pictures into DIR (created when missing) as JPEG\n"
         "  files.\n",
         1, 1},
        {});
    if (const auto exit = options.Parse(args)) return *exit;
    const std::string& dir = options.Operands[0];
    std::error_code ec;
    // The error_code form does not throw; success, including a folder that already exists, is
    // judged by the is_directory check that follows.
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir))
        return vantorfx::Fail("demo-pictures: cannot create folder " + dir);

    const auto app = vantorfx::TextApplication();
    // Night and Blocks reseed the shared generator; its state is saved here and restored after the
    // loop.
    const uint32_t savedSeed = RandState();
    for (const Demo& d : kDemos) {
        TBitmap bmp(W, H);
        d.draw(bmp);
        Label(bmp, d.label);
        try {
            // JPEG quality 90; an encoding or write error stops the run at that file with a
            // failure line.
            TJpegEncoder::SaveToFile(bmp, dir + "/" + d.file, 90);
        } catch (const EGraphicError& e) {
            return vantorfx::Fail(std::string("demo-pictures: ") + e.what());
        }
        std::cout << dir << "/" << d.file << "\n";
    }
    RandSeed(savedSeed);
    return 0;
}

// As a namespace-scope object, this registration adds the subcommand to the list during static
// initialisation, before main runs.
const vantorfx::CommandRegistration command("demo-pictures",
                                            "draw the demo pictures (1920x1080 JPEG) into a folder",
                                            Run);

}  // namespace
