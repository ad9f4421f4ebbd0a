// vantorfx scramble / unscramble: make scrambled picture files for a saver that has ImageEncrypt
// set, and turn them back to check them. Both use the saver's own fixed transform.
#include "tools/Command.h"
#include "tools/Options.h"

#include "show/PictureScrambler.h"

#include <fstream>
#include <iostream>

namespace {

// Shared body of both subcommands: the flag picks the direction, and the same name labels the help
// text and every error message. IN is read whole into memory and transformed in place before OUT
// is opened, so OUT may name the same file as IN.
int Transform(const std::vector<std::string>& args, bool scramble) {
    const char* name = scramble ? "scramble" : "unscramble";
    // Operands are limited to exactly two (minimum and maximum both 2), and there are no options,
    // so files[0] and files[1] both exist once Parse lets the command go on.
    vantorfx::TOptionParser options(
        {name, "IN OUT",
         scramble ? "  Writes IN scrambled to OUT, for a saver with ImageEncrypt set. Each byte b\n"
                    "  becomes rotl8(b, 3) ^ 0x5A.\n"
                  : "  Writes the scrambled file IN back in its plain form to OUT: each byte s\n"
                    "  becomes rotr8(s ^ 0x5A, 3).\n",
         2, 2},
        {});
    // A returned code means Parse has already finished the run (help shown or arguments rejected);
    // an empty result means carry on.
    if (const auto exit = options.Parse(args)) return *exit;
    const std::vector<std::string>& files = options.Operands;
    std::vector<uint8_t> bytes;
    if (!vantor::ReadFileBytes(files[0], bytes))
        return vantorfx::Fail(std::string(name) + ": cannot read " + files[0]);
    if (scramble)
        vantor::ScrambleBytes(bytes);
    else
        vantor::UnscrambleBytes(bytes);
    // Truncation keeps a longer existing OUT from keeping its old tail bytes after the new
    // content.
    std::ofstream out(files[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing before the check means a failure while flushing also shows in the stream state; if
    // opening failed, the write does nothing and the check reports it.
    out.close();
    if (!out) return vantorfx::Fail(std::string(name) + ": cannot write " + files[1]);
    return 0;
}

// Both registrations share Transform and differ only in the direction flag.
const vantorfx::CommandRegistration scrambleCommand(
    "scramble", "scramble a picture file for a saver with ImageEncrypt",
    [](const std::vector<std::string>& args) { return Transform(args, true); });
const vantorfx::CommandRegistration unscrambleCommand(
    "unscramble", "turn a scrambled picture file back into a plain one",
    [](const std::vector<std::string>& args) { return Transform(args, false); });

}  // namespace
