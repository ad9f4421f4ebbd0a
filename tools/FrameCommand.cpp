// vantorfx frame: composes one transition frame exactly as the display control does (the same
// TFrameComposer, with OLD as OldBitmap and NEW as NewBitmap) and writes the frame as a 24-bit
// BMP, so a style's geometry at any progress and step can be looked at or compared byte by byte.
#include "tools/Command.h"
#include "tools/PictureFiles.h"

#include <charconv>
#include <iostream>

using namespace vantor;

namespace {

const char* const kUsage =
    "usage: vantorfx frame --style N --progress P [--step S] [--seed N] OLD NEW OUT\n"
    "  Composes the frame of transition style N (0..150) at progress P (0..100) with step S\n"
    "  (1..100, default 4) from the pictures OLD and NEW (BMP or JPEG, of one size), with the\n"
    "  shared random generator seeded with N (default 1), and writes it to OUT as a 24-bit BMP.\n";

int RunFrame(const std::vector<std::string>& args) {
    std::optional<int> style, progress;
    int step = 4;
    uint32_t seed = 1;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--style" || a == "--progress" || a == "--step" || a == "--seed") {
            if (i + 1 >= args.size()) return vantorfx::Fail("frame: " + a + " needs a value");
            const std::string& v = args[++i];
            if (a == "--style") {
                style = vantorfx::ParseInt(v, 0, 150);
                if (!style) return vantorfx::Fail("frame: --style must be 0..150, not '" + v + "'");
            } else if (a == "--progress") {
                progress = vantorfx::ParseInt(v, 0, 100);
                if (!progress)
                    return vantorfx::Fail("frame: --progress must be 0..100, not '" + v + "'");
            } else if (a == "--step") {
                const auto s = vantorfx::ParseInt(v, 1, 100);
                if (!s) return vantorfx::Fail("frame: --step must be 1..100, not '" + v + "'");
                step = *s;
            } else {
                uint32_t n = 0;
                const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                if (v.empty() || ec != std::errc() || end != v.data() + v.size())
                    return vantorfx::Fail("frame: --seed must be 0..4294967295, not '" + v + "'");
                seed = n;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return vantorfx::Fail("frame: unknown option " + a + " (see vantorfx frame --help)");
        } else {
            files.push_back(a);
        }
    }
    if (!style || !progress) return vantorfx::Fail("frame: --style and --progress are required");
    if (files.size() != 3) return vantorfx::Fail("frame: expected OLD NEW OUT");

    TBitmap oldBitmap = vantorfx::ReadPicture(files[0]);
    TBitmap newBitmap = vantorfx::ReadPicture(files[1]);
    if (oldBitmap.Width() != newBitmap.Width() || oldBitmap.Height() != newBitmap.Height())
        return vantorfx::Fail("frame: OLD is " + std::to_string(oldBitmap.Width()) + "x" +
                              std::to_string(oldBitmap.Height()) + " but NEW is " +
                              std::to_string(newBitmap.Width()) + "x" +
                              std::to_string(newBitmap.Height()) +
                              "; the two pictures must be of one size");
    TBitmap screen(newBitmap.Width(), newBitmap.Height());

    vantorfx::ComposeFrame(screen, oldBitmap, newBitmap, *style, step, *progress, seed);

    std::string error;
    if (!vantorfx::WriteBmp(screen, files[2], error)) return vantorfx::Fail("frame: " + error);
    return 0;
}

const vantorfx::CommandRegistration frameCommand(
    "frame", "compose one transition frame from two pictures into a BMP", RunFrame);

}  // namespace
