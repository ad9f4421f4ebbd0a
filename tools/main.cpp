// vantorfx: dispatches to the registered subcommands.
#include "tools/Command.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

// Sorts a copy of the registered commands by name, so the listing order does not depend on
// registration order; %-14s pads each name into a column.
static void PrintOverview() {
    auto commands = vantorfx::Commands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    std::cout << "usage: vantorfx COMMAND [ARGS...]   (vantorfx COMMAND --help for details)\n\n";
    for (const auto& c : commands) std::printf("  %-14s %s\n", c.name.c_str(), c.summary.c_str());
}

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        PrintOverview();
        // A bare invocation gives the overview with exit code 1, while an explicit --help or -h
        // exits with 0.
        return argc < 2 ? 1 : 0;
    }
    const std::string name = argv[1];
    // The first command whose name matches exactly gets the arguments after its name.
    for (const auto& c : vantorfx::Commands()) {
        if (c.name == name) {
            // An exception thrown by a command becomes a Fail result instead of ending the
            // program.
            try {
                return c.run(std::vector<std::string>(argv + 2, argv + argc));
            } catch (const std::exception& e) {
                return vantorfx::Fail(e.what());
            }
        }
    }
    return vantorfx::Fail("unknown command '" + name + "' (see vantorfx --help)");
}
