// vantorfx scramble / unscramble: make scrambled picture files for a saver that has ImageEncrypt
// set, and turn them back to check them. Both use the saver's own fixed transform.
#include "tools/Command.h"

#include "show/PictureScrambler.h"

#include <fstream>
#include <iostream>

namespace {

int Transform(const std::vector<std::string>& args, bool scramble) {
    const char* name = scramble ? "scramble" : "unscramble";
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << "usage: vantorfx " << name << " IN OUT\n"
                  << (scramble ? "Writes IN scrambled to OUT, for a saver with ImageEncrypt set.\n"
                               : "Writes the scrambled file IN back in its plain form to OUT.\n")
                  << "Each byte b becomes rotl8(b, 3) ^ 0x5A when scrambled; unscrambling "
                     "inverts it.\n";
        return 0;
    }
    if (args.size() != 2) return vantorfx::Fail(std::string(name) + ": expected IN OUT");
    std::vector<uint8_t> bytes;
    if (!vantor::ReadFileBytes(args[0], bytes))
        return vantorfx::Fail(std::string(name) + ": cannot read " + args[0]);
    if (scramble)
        vantor::ScrambleBytes(bytes);
    else
        vantor::UnscrambleBytes(bytes);
    std::ofstream out(args[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) return vantorfx::Fail(std::string(name) + ": cannot write " + args[1]);
    return 0;
}

const vantorfx::CommandRegistration scrambleCommand(
    "scramble", "scramble a picture file for a saver with ImageEncrypt",
    [](const std::vector<std::string>& args) { return Transform(args, true); });
const vantorfx::CommandRegistration unscrambleCommand(
    "unscramble", "turn a scrambled picture file back into a plain one",
    [](const std::vector<std::string>& args) { return Transform(args, false); });

}  // namespace
