// vantorfx gallery: every transition style at one progress, side by side, each cell labelled with
// its number and name. The two pictures are drawn here so that the motion reads at a glance: a
// blue-to-orange picture with a grid and a large "A" goes out, a green-to-purple one with a grid
// and a large "B" comes in, each with a marker in its top-left corner so that mirrored, turned
// and squeezed copies are easy to tell apart. The random styles start from seed 1 in every cell.
#include "tools/Command.h"
#include "tools/Options.h"
#include "tools/PictureFiles.h"

#include "effects/Effects.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextRenderer.h"
#include "platform/system/Random.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <tuple>

using namespace vantor;

namespace {

constexpr int kColumns = 10;
constexpr int kPad = 6;
constexpr TColor kSheet = RGB(40, 40, 44);

TColor Lerp(TColor a, TColor b, int t, int range) {
    auto m = [&](int x, int y) { return uint8_t(x + (y - x) * t / std::max(range, 1)); };
    return RGB(m(GetRValue(a), GetRValue(b)), m(GetGValue(a), GetGValue(b)),
               m(GetBValue(a), GetBValue(b)));
}

// A two-colour gradient with a grid, a corner marker and one large letter.
TBitmap ShowPicture(int w, int h, TColor from, TColor to, TColor gridColor, TColor marker,
                    TColor letterColor, const char* letter, bool diagonal) {
    TBitmap b(w, h);
    const int cell = std::max(6, std::min(w, h) / 6);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool grid = x % cell == 0 || y % cell == 0;
            b.SetPixel(
                x, y,
                grid ? gridColor
                     : (diagonal ? Lerp(from, to, x + y, w + h - 2) : Lerp(from, to, x, w - 1)));
        }
    b.Canvas().Brush.Color = marker;
    b.Canvas().FillRect({0, 0, std::max(2, w / 8), std::max(2, h / 8)});
    TFont font;
    font.Bold = true;
    font.Color = letterColor;
    font.Size = std::max(4, h * 3 / 5 * 3 / 4);  // about 60% of the height, in points at 96 dpi
    const TPoint ext = TextRenderer::TextExtent(font, letter);
    TextRenderer::TextOut(b.Canvas(), font, (w - ext.X) / 2, (h - ext.Y) / 2, letter);
    return b;
}

// Greedy word wrap of "N name" into lines no wider than width.
std::vector<std::string> Wrap(const TFont& font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextRenderer::TextExtent(font, candidate).X > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int RunGallery(const std::vector<std::string>& args) {
    int progress = 0, step = 4, w = 192, h = 108;
    vantorfx::TOptionParser options(
        {"gallery", "OUT.png",
         "  Draws every transition style (1..150) between two built-in pictures, one labelled\n"
         "  cell per style, and writes the sheet to OUT.png.\n",
         1, 1},
        {
            {"progress", "P", "progress 0..100", vantorfx::Number(progress, 0, 100), true},
            {"step", "S", "step 1..100 (default 4)", vantorfx::Number(step, 1, 100)},
            {"size", "WxH", "size of one picture, each side 1..4096 (default 192x108)",
             vantorfx::Parsed(
                 [&](const std::string& v) {
                     const auto s = vantorfx::ParseSize(v);
                     if (!s || s->first > 4096 || s->second > 4096) return false;
                     std::tie(w, h) = *s;
                     return true;
                 },
                 "WxH, each 1..4096")},
        });
    if (const auto exit = options.Parse(args)) return *exit;
    const std::vector<std::string>& files = options.Operands;

    const auto app = vantorfx::TextApplication();

    TBitmap oldPic = ShowPicture(w, h, RGB(30, 70, 200), RGB(250, 150, 40), RGB(230, 230, 240),
                                 RGB(255, 230, 0), clWhite, "A", false);
    TBitmap newPic = ShowPicture(w, h, RGB(40, 170, 70), RGB(140, 50, 170), RGB(20, 20, 20),
                                 RGB(230, 30, 30), RGB(250, 250, 250), "B", true);

    TFont font;
    font.Color = RGB(235, 235, 235);
    std::vector<std::vector<std::string>> labels;
    size_t lines = 1;
    for (int style = 1; style <= EffectCount; ++style) {
        labels.push_back(Wrap(font, std::to_string(style) + "  " + EffectName(style), w));
        lines = std::max(lines, std::min<size_t>(labels.back().size(), 4));
    }
    const int lineHeight = TextRenderer::TextExtent(font, "Ag").Y;
    const int cellW = w + kPad, cellH = h + kPad / 2 + int(lines) * lineHeight + kPad;
    const int rows = (EffectCount + kColumns - 1) / kColumns;
    TBitmap sheet(kPad + kColumns * cellW, kPad + rows * cellH);
    sheet.Canvas().Brush.Color = kSheet;
    sheet.Canvas().FillRect(sheet.BoundsRect());

    TBitmap screen(w, h);
    const uint32_t savedSeed = RandState();
    for (int style = 1; style <= EffectCount; ++style) {
        vantorfx::ComposeFrame(screen, oldPic, newPic, style, step, progress, 1);
        const int x = kPad + (style - 1) % kColumns * cellW;
        const int y = kPad + (style - 1) / kColumns * cellH;
        sheet.Canvas().Draw(x, y, screen);
        // A label never runs into the next cell.
        sheet.Canvas().SetClipRegion(TRegion::FromRect({x, y + h, x + w, y + cellH - kPad}));
        const auto& label = labels[size_t(style - 1)];
        for (size_t i = 0; i < std::min(label.size(), lines); ++i)
            TextRenderer::TextOut(sheet.Canvas(), font, x, y + h + kPad / 2 + int(i) * lineHeight,
                                  label[i]);
        sheet.Canvas().SetClipRegion(std::nullopt);
    }
    RandSeed(savedSeed);

    std::string error;
    if (!vantorfx::WritePng(sheet, files[0], error)) return vantorfx::Fail("gallery: " + error);
    return 0;
}

const vantorfx::CommandRegistration galleryCommand(
    "gallery", "one labelled picture of every transition style at one progress", RunGallery);

}  // namespace
