// The option parser that every vantorfx subcommand shares. A subcommand lists its options as
// rows of one table (name, value name, one help line, what the value does); the same rows read
// the command line and write the subcommand's --help text, so adding an option is adding a row.
//
// Spellings: "--name VALUE", "--name=VALUE", and "--name" for a flag (rows marked so also take
// a single dash); "--help" and "-h" print
// the usage and end with exit code 0; "--" ends the options. Everything else that does not
// start with "-" (and "-" alone) is an operand, wherever it stands. An unknown option, a missing
// or refused value, a missing required option or the wrong number of operands is one line on
// stderr ("vantorfx: COMMAND: ...") and exit code 1.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantorfx {

// Takes an option's value (empty for a flag); returns why it was refused ("must be 0..100"),
// or an empty text when it was taken.
using TOptionApply = std::function<std::string(const std::string& value)>;

struct TOption {
    const char* Name;   // without the dashes
    const char* Value;  // the value's name in --help ("N", "WxH"); nullptr for a flag
    const char* Help;   // one line for --help
    TOptionApply Apply;
    bool Required = false;
    bool SingleDash = false;  // also answers to "-name", as the saver's own option does
};

struct TCommandSyntax {
    const char* Command;   // the subcommand's name
    const char* Operands;  // as --help shows them ("OLD NEW OUT"); "" for none
    const char* About;     // what the subcommand does: lines for --help, each ending with "\n"
    size_t MinOperands = 0;
    size_t MaxOperands = 0;
};

class TOptionParser {
  public:
    TOptionParser(TCommandSyntax syntax, std::vector<TOption> options)
        : syntax_(syntax), options_(std::move(options)) {}

    // Reads `args` (the arguments after the subcommand's name) into the rows and `Operands`.
    // Nothing when the subcommand may go on; else the exit code to end with, the usage or the
    // error line already printed.
    std::optional<int> Parse(const std::vector<std::string>& args);
    std::vector<std::string> Operands;

    // The --help text: the usage line, About, and one line per row.
    std::string Usage() const;

  private:
    const TOption* Find(const std::string& name) const;
    int Refuse(const std::string& why) const;

    TCommandSyntax syntax_;
    std::vector<TOption> options_;
};

// A whole decimal number within [lo, hi], or nullopt.
std::optional<int> ParseInt(const std::string& text, int lo, int hi);

// "WxH" with both sides in 1..32767, or nullopt.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);

// What rows usually do with their values. A refusal names the option and the value.
TOptionApply Flag(bool& target);
TOptionApply Text(std::string& target);
TOptionApply Text(std::optional<std::string>& target);
// A whole decimal number within [lo, hi].
TOptionApply Number(int& target, int lo, int hi);
TOptionApply Number(std::optional<int>& target, int lo, int hi);
// A value checked and taken by `parse`, which returns false for a value it refuses; `expected`
// says what was expected ("WxH, each 1..4096").
TOptionApply Parsed(std::function<bool(const std::string& value)> parse, std::string expected);

}  // namespace vantorfx
