// The subcommands of vantorfx. Each lives in its own *Command.cpp and registers itself with a
// static CommandRegistration, so adding a subcommand touches no other file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantorfx {

// Runs one subcommand with the arguments after its name; returns the process exit code.
using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct Command {
    std::string name;
    std::string summary;  // one line for the overview of `vantorfx --help`
    CommandFn run;
};

std::vector<Command>& Commands();

struct CommandRegistration {
    CommandRegistration(std::string name, std::string summary, CommandFn run);
};

// Prints "vantorfx: <message>" to stderr and returns 1, the failure exit code of every command.
int Fail(const std::string& message);

}  // namespace vantorfx
