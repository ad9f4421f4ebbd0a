// The registry of subcommands and the one failure line they share (see Command.h).
#include "tools/Command.h"

#include <iostream>

namespace vantorfx {

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

CommandRegistration::CommandRegistration(std::string name, std::string summary, CommandFn run) {
    Commands().push_back({std::move(name), std::move(summary), std::move(run)});
}

int Fail(const std::string& message) {
    std::cerr << "vantorfx: " << message << "\n";
    return 1;
}

}  // namespace vantorfx
