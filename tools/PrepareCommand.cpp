// vantorfx prepare: runs the show's picture preparation for a screen of a given size and writes
// what a transition would bring in. One display control of that size prepares every picture in
// the order given, so padding sees the previous picture exactly as in a show; each prepared
// picture is written as a 24-bit BMP (DIR/001.bmp onwards) and described by one JSON line.
#include "tools/Command.h"
#include "tools/JsonText.h"
#include "tools/PictureFiles.h"

#include "core/Random.h"
#include "display/GraphicFile.h"
#include "display/Vantorscreen.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

using namespace vantor;

namespace {

const char* const kUsage =
    "usage: vantorfx prepare --size WxH [--fit N] [--color C] [--random-position] [--seed N]\n"
    "         [--caption TEXT --position N [--x N --y N] [--font NAME] [--font-size N]\n"
    "          [--font-color C] [--bold] [--italic] [--underline] [--strikeout]]\n"
    "         [--pad-to-client] [--frame-bg FILE --frame-bg-mode 1|2] [--exif-orientation 0|1]\n"
    "         --out DIR PICTURE...\n"
    "  Prepares each PICTURE in turn as the show does on a WxH screen: fitting N (0 optimise,\n"
    "  1 natural size, 2 stretch; default 0), background colour C (a decimal colour value as\n"
    "  the settings file writes it, red in the low byte; default 0), random position from the\n"
    "  shared generator (seeded with N first), caption at position code N (1 below the picture,\n"
    "  2 above it, 3 bottom, 4 top, 5 at --x/--y), padding to the screen, frame background\n"
    "  picture tiled (1) or stretched (2), camera pictures turned upright by their EXIF\n"
    "  orientation (1, the default) or left as stored (0). Writes DIR/001.bmp onwards (24-bit\n"
    "  BMP) and prints one JSON line per picture: file, out, loaded, width, height, "
    "content_rect.\n";

int Usage(const std::string& message) {
    return vantorfx::Fail("prepare: " + message + " (see vantorfx prepare --help)");
}

int RunPrepare(const std::vector<std::string>& args) {
    std::optional<std::pair<int, int>> size;
    int fit = 0, position = 0, frameBgMode = 0, exifOrientation = 1;
    TColor color = 0;
    bool randomPosition = false, padToClient = false;
    std::optional<uint32_t> seed;
    std::optional<std::string> caption, frameBg, outDir;
    int captionX = 0, captionY = 0;
    TFont font;
    std::vector<std::string> pictures;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        auto number = [&](int lo, int hi, int& target) -> bool {
            const auto v = value();
            const auto n = v ? vantorfx::ParseInt(*v, lo, hi) : std::nullopt;
            if (n) target = *n;
            return n.has_value();
        };
        int n = 0;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--size") {
            const auto v = value();
            size = v ? vantorfx::ParseSize(*v) : std::nullopt;
            if (!size) return Usage("--size needs WxH with both sides in 1..32767");
        } else if (a == "--fit") {
            if (!number(0, 2, fit)) return Usage("--fit needs 0, 1 or 2");
        } else if (a == "--color") {
            if (!number(0, 0xFFFFFF, n)) return Usage("--color needs a colour value 0..16777215");
            color = TColor(n);
        } else if (a == "--font-color") {
            if (!number(0, 0xFFFFFF, n))
                return Usage("--font-color needs a colour value 0..16777215");
            font.Color = TColor(n);
        } else if (a == "--seed") {
            if (!number(0, 2147483647, n)) return Usage("--seed needs a whole number");
            seed = uint32_t(n);
        } else if (a == "--position") {
            if (!number(0, 5, position)) return Usage("--position needs a code 0..5");
        } else if (a == "--x") {
            if (!number(-32768, 32767, captionX)) return Usage("--x needs a whole number");
        } else if (a == "--y") {
            if (!number(-32768, 32767, captionY)) return Usage("--y needs a whole number");
        } else if (a == "--font-size") {
            if (!number(1, 500, font.Size)) return Usage("--font-size needs points 1..500");
        } else if (a == "--exif-orientation") {
            if (!number(0, 1, exifOrientation)) return Usage("--exif-orientation needs 0 or 1");
        } else if (a == "--frame-bg-mode") {
            if (!number(1, 2, frameBgMode)) return Usage("--frame-bg-mode needs 1 or 2");
        } else if (a == "--caption" || a == "--font" || a == "--frame-bg" || a == "--out") {
            const auto v = value();
            if (!v) return Usage(a + " needs a value");
            if (a == "--caption") caption = *v;
            if (a == "--font") font.Name = *v;
            if (a == "--frame-bg") frameBg = *v;
            if (a == "--out") outDir = *v;
        } else if (a == "--random-position") {
            randomPosition = true;
        } else if (a == "--pad-to-client") {
            padToClient = true;
        } else if (a == "--bold") {
            font.Bold = true;
        } else if (a == "--italic") {
            font.Italic = true;
        } else if (a == "--underline") {
            font.Underline = true;
        } else if (a == "--strikeout") {
            font.StrikeOut = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("unknown option " + a);
        } else {
            pictures.push_back(a);
        }
    }
    if (!size) return Usage("--size is required");
    if (!outDir) return Usage("--out is required");
    if (pictures.empty()) return Usage("no PICTURE given");
    if (caption && position == 0) return Usage("--caption needs --position 1..5");
    if (frameBg.has_value() != (frameBgMode != 0))
        return Usage("--frame-bg and --frame-bg-mode go together");

    std::error_code ec;
    std::filesystem::create_directories(*outDir, ec);
    if (ec) return vantorfx::Fail("prepare: cannot create " + *outDir + ": " + ec.message());

    if (seed) RandSeed(*seed);
    TVantorscreen control;
    control.SetAutoSize(false);
    control.SetBounds(0, 0, size->first, size->second);
    control.SetColor(color);
    control.FitMode = uint8_t(fit);
    control.UseExifOrientation = exifOrientation != 0;
    control.RandomPosition = randomPosition;
    control.PadToClient = padToClient;
    if (caption) {
        control.CaptionText = *caption;
        control.CaptionPosition = uint8_t(position);
        control.CaptionX = captionX;
        control.CaptionY = captionY;
        control.CaptionFont = font;
    }
    if (frameBg) {
        try {
            LoadGraphicFile(control, control.EnsureFrameBgPicture(), *frameBg);
        } catch (const std::exception& e) {
            return vantorfx::Fail("prepare: frame background " + *frameBg + ": " + e.what());
        }
        control.FrameBgMode = uint8_t(frameBgMode);
    }

    int failures = 0;
    for (size_t k = 0; k < pictures.size(); ++k) {
        const bool loaded = control.LoadPictureFile(pictures[k]);
        if (!loaded) {
            ++failures;
            std::cerr << "vantorfx: prepare: cannot load " << pictures[k]
                      << "; the previous picture stays\n";
        }
        char name[16];
        std::snprintf(name, sizeof name, "%03zu.bmp", k + 1);
        const std::string out = (std::filesystem::path(*outDir) / name).string();
        const TPicture& pic = control.Picture();
        bool written = false;
        if (pic.HasGraphic()) {
            std::string error;
            if (!vantorfx::WriteBmp(pic.Bitmap(), out, error))
                return vantorfx::Fail("prepare: " + error);
            written = true;
        }
        const TRect& c = control.ContentRect;
        std::ostringstream line;
        line << "{\"file\": " << vantorfx::JsonString(pictures[k])
             << ", \"out\": " << (written ? vantorfx::JsonString(out) : "null")
             << ", \"loaded\": " << (loaded ? "true" : "false") << ", \"width\": " << pic.Width()
             << ", \"height\": " << pic.Height() << ", \"content_rect\": {\"left\": " << c.Left
             << ", \"top\": " << c.Top << ", \"right\": " << c.Right << ", \"bottom\": " << c.Bottom
             << "}}";
        std::cout << line.str() << std::endl;
    }
    return failures ? 1 : 0;
}

const vantorfx::CommandRegistration kPrepare(
    "prepare", "prepare pictures for a screen size as the show does; writes BMPs", RunPrepare);

}  // namespace
