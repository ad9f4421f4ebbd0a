// vantorfx prepare: runs the show's picture preparation for a screen of a given size and writes
// what a transition would bring in. One display control of that size prepares every picture in
// the order given, so padding sees the previous picture exactly as in a show; each prepared
// picture is written as a 24-bit BMP (DIR/001.bmp onwards) and described by one JSON line.
#include "tools/Command.h"
#include "tools/Options.h"
#include "tools/JsonText.h"
#include "tools/PictureFiles.h"

#include "display/GraphicFile.h"
#include "display/Vantorscreen.h"
#include "platform/system/Random.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

using namespace vantor;

namespace {

// Refuses combinations of options that the table cannot check row by row, in the same form as the
// parser's own refusals.
int Usage(const std::string& message) {
    return vantorfx::Fail("prepare: " + message + " (see vantorfx prepare --help)");
}

// A colour value as the settings file writes it (red in the low byte).
vantorfx::TOptionApply Colour(TColor& target) {
    // The integer becomes the TColor unchanged, so 255 is pure red and 16711680 is pure blue.
    return vantorfx::Parsed(
        [&target](const std::string& v) {
            const auto n = vantorfx::ParseInt(v, 0, 0xFFFFFF);
            if (n) target = TColor(*n);
            return n.has_value();
        },
        "a colour value 0..16777215");
}

int RunPrepare(const std::vector<std::string>& args) {
    // Parse makes --size and --out required, so size and outDir hold values before they are
    // dereferenced below.
    std::optional<std::pair<int, int>> size;
    // exifOrientation starts at 1, so pictures are turned upright unless --exif-orientation 0 is
    // given; position 0 means no caption place was given.
    int fit = 0, position = 0, frameBgMode = 0, exifOrientation = 1;
    TColor color = 0;
    bool randomPosition = false, padToClient = false;
    std::optional<int> seed;
    std::optional<std::string> caption, frameBg, outDir;
    int captionX = 0, captionY = 0;
    TFont font;
    vantorfx::TOptionParser options(
        {"prepare", "PICTURE...",
         "  Prepares each PICTURE in turn as the show does on a WxH screen and writes\n"
         "  DIR/001.bmp onwards (24-bit BMP); prints one JSON line per picture: file, out,\n"
         "  loaded, width, height, content_rect.\n",
         1, SIZE_MAX},
        {
            {"size", "WxH", "the screen's size, each side 1..32767",
             vantorfx::Parsed(
                 [&size](const std::string& v) { return bool(size = vantorfx::ParseSize(v)); },
                 "WxH with both sides in 1..32767"),
             true},
            {"out", "DIR", "the folder for the prepared pictures", vantorfx::Text(outDir), true},
            {"fit", "N", "0 optimise, 1 natural size, 2 stretch (default 0)",
             vantorfx::Number(fit, 0, 2)},
            {"color", "C", "background colour, red in the low byte (default 0)", Colour(color)},
            {"random-position", nullptr, "place pictures at random (shared generator)",
             vantorfx::Flag(randomPosition)},
            {"seed", "N", "seed the shared generator first", vantorfx::Number(seed, 0, 2147483647)},
            {"caption", "TEXT", "caption text (needs --position)", vantorfx::Text(caption)},
            {"position", "N", "caption: 1 below, 2 above, 3 bottom, 4 top, 5 at --x/--y",
             vantorfx::Number(position, 0, 5)},
            {"x", "N", "caption left for position 5", vantorfx::Number(captionX, -32768, 32767)},
            {"y", "N", "caption top for position 5", vantorfx::Number(captionY, -32768, 32767)},
            {"font", "NAME", "caption font family", vantorfx::Text(font.Name)},
            {"font-size", "N", "caption size in points 1..500",
             vantorfx::Number(font.Size, 1, 500)},
            {"font-color", "C", "caption colour, red in the low byte", Colour(font.Color)},
            {"bold", nullptr, "bold caption", vantorfx::Flag(font.Bold)},
            {"italic", nullptr, "italic caption", vantorfx::Flag(font.Italic)},
            {"underline", nullptr, "underlined caption", vantorfx::Flag(font.Underline)},
            {"strikeout", nullptr, "struck-out caption", vantorfx::Flag(font.StrikeOut)},
            {"pad-to-client", nullptr, "pad each picture to the screen",
             vantorfx::Flag(padToClient)},
            {"frame-bg", "FILE", "frame background picture (needs --frame-bg-mode)",
             vantorfx::Text(frameBg)},
            {"frame-bg-mode", "1|2", "frame background tiled (1) or stretched (2)",
             vantorfx::Number(frameBgMode, 1, 2)},
            {"exif-orientation", "0|1",
             "turn camera pictures upright by their EXIF orientation (1, the default) or not (0)",
             vantorfx::Number(exifOrientation, 0, 1)},
        });
    if (const auto exit = options.Parse(args)) return *exit;
    const std::vector<std::string>& pictures = options.Operands;
    // --position without --caption is accepted but has no effect, as the caption settings are
    // applied only when caption is set.
    if (caption && position == 0) return Usage("--caption needs --position 1..5");
    // frameBgMode stays 0 unless --frame-bg-mode is given, and that option accepts only 1 or 2, so
    // this checks that both options are present or both absent.
    if (frameBg.has_value() != (frameBgMode != 0))
        return Usage("--frame-bg and --frame-bg-mode go together");

    std::error_code ec;
    // Creates any missing parent folders too; a folder that already exists is no error.
    std::filesystem::create_directories(*outDir, ec);
    if (ec) return vantorfx::Fail("prepare: cannot create " + *outDir + ": " + ec.message());

    // Without --seed, the shared generator keeps whatever state it already has.
    if (seed) RandSeed(uint32_t(*seed));
    // One control serves every picture in turn, so each load sees the picture before it, as
    // padding needs.
    TVantorscreen control;
    control.SetAutoSize(false);
    // Auto-size is turned off first so that these bounds fix the screen at WxH.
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
    // The frame background is loaded before any picture, into the control's own picture object; a
    // failure ends the command at once.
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
        // A failed load is counted for the exit code but does not stop the loop; the previous
        // picture is written again under the new number.
        const bool loaded = control.LoadPictureFile(pictures[k]);
        if (!loaded) {
            ++failures;
            std::cerr << "vantorfx: prepare: cannot load " << pictures[k]
                      << "; the previous picture stays\n";
        }
        char name[32];
        // Files are numbered from 1 with at least three digits, so the 12th picture gives 012.bmp.
        std::snprintf(name, sizeof name, "%03zu.bmp", k + 1);
        const std::string out = (std::filesystem::path(*outDir) / name).string();
        const TPicture& pic = control.Picture();
        bool written = false;
        // Before any picture has loaded there is no graphic, so no file is written and "out" is
        // null.
        if (pic.HasGraphic()) {
            std::string error;
            // A write failure ends the command at once, unlike a load failure.
            if (!vantorfx::WriteBmp(pic.Bitmap(), out, error))
                return vantorfx::Fail("prepare: " + error);
            written = true;
        }
        const TRect& c = control.ContentRect;
        std::ostringstream line;
        // File names may hold any bytes, so both names go through JsonString; the numbers are
        // written as plain integers.
        line << "{\"file\": " << vantorfx::JsonString(pictures[k])
             << ", \"out\": " << (written ? vantorfx::JsonString(out) : "null")
             << ", \"loaded\": " << (loaded ? "true" : "false") << ", \"width\": " << pic.Width()
             << ", \"height\": " << pic.Height() << ", \"content_rect\": {\"left\": " << c.Left
             << ", \"top\": " << c.Top << ", \"right\": " << c.Right << ", \"bottom\": " << c.Bottom
             << "}}";
        // endl flushes each line, so a reader sees it as soon as its picture is done.
        std::cout << line.str() << std::endl;
    }
    // The exit code is 1 if any picture failed to load, given only after every picture has been
    // handled.
    return failures ? 1 : 0;
}

const vantorfx::CommandRegistration kPrepare(
    "prepare", "prepare pictures for a screen size as the show does; writes BMPs", RunPrepare);

}  // namespace
