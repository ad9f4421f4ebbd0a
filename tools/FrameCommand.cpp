// vantorfx frame: composes one transition frame exactly as the display control does (the same
// TFrameComposer, with OLD as OldBitmap and NEW as NewBitmap) and writes the frame as a 24-bit
// BMP, so a style's geometry at any progress and step can be looked at or compared byte by byte.
#include "tools/Command.h"
#include "tools/Options.h"
#include "tools/PictureFiles.h"

#include <charconv>
#include <iostream>

using namespace vantor;

namespace {

int RunFrame(const std::vector<std::string>& args) {
    int style = 0, progress = 0, step = 4;
    uint32_t seed = 1;
    vantorfx::TOptionParser options(
        {"frame", "OLD NEW OUT",
         "  Composes the frame of a transition style from the pictures OLD and NEW (BMP or JPEG,\n"
         "  of one size) with the shared random generator seeded first, and writes it to OUT as\n"
         "  a 24-bit BMP.\n",
         3, 3},
        {
            {"style", "N", "transition style 0..150", vantorfx::Number(style, 0, 150), true},
            {"progress", "P", "progress 0..100", vantorfx::Number(progress, 0, 100), true},
            {"step", "S", "step 1..100 (default 4)", vantorfx::Number(step, 1, 100)},
            {"seed", "N", "seed of the random generator (default 1)",
             vantorfx::Parsed(
                 [&seed](const std::string& v) {
                     const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
                     return !v.empty() && ec == std::errc() && end == v.data() + v.size();
                 },
                 "0..4294967295")},
        });
    if (const auto exit = options.Parse(args)) return *exit;
    const std::vector<std::string>& files = options.Operands;

    TBitmap oldBitmap = vantorfx::ReadPicture(files[0]);
    TBitmap newBitmap = vantorfx::ReadPicture(files[1]);
    if (oldBitmap.Width() != newBitmap.Width() || oldBitmap.Height() != newBitmap.Height())
        return vantorfx::Fail("frame: OLD is " + std::to_string(oldBitmap.Width()) + "x" +
                              std::to_string(oldBitmap.Height()) + " but NEW is " +
                              std::to_string(newBitmap.Width()) + "x" +
                              std::to_string(newBitmap.Height()) +
                              "; the two pictures must be of one size");
    TBitmap screen(newBitmap.Width(), newBitmap.Height());

    vantorfx::ComposeFrame(screen, oldBitmap, newBitmap, style, step, progress, seed);

    std::string error;
    if (!vantorfx::WriteBmp(screen, files[2], error)) return vantorfx::Fail("frame: " + error);
    return 0;
}

const vantorfx::CommandRegistration frameCommand(
    "frame", "compose one transition frame from two pictures into a BMP", RunFrame);

}  // namespace
