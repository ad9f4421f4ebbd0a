// One parser over the rows of a subcommand's option table (see Options.h).
#include "tools/Options.h"

#include "tools/Command.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace vantorfx {

namespace {

// Help text starts at column 24, or two spaces after a longer left part; the usage line is broken
// before 100 columns.
constexpr size_t kHelpColumn = 24;
constexpr size_t kWidth = 100;

// Parse puts "--name " in front, giving for example "--progress must be 0..100, not '150'".
std::string Refused(const std::string& expected, const std::string& value) {
    return "must be " + expected + ", not '" + value + "'";
}

}  // namespace

// from_chars takes neither a leading '+' nor whitespace, and p != end refuses trailing text, so
// "12a" and " 12" fail; a value too large for int reports an error code and fails too.
std::optional<int> ParseInt(const std::string& text, int lo, int hi) {
    int v = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    // Splits at the first x or X, so "640x480" gives 640 and 480, while "640x480x2" fails because
    // "480x2" has trailing text.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    const auto w = ParseInt(text.substr(0, x), 1, 32767);
    const auto h = ParseInt(text.substr(x + 1), 1, 32767);
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

const TOption* TOptionParser::Find(const std::string& name) const {
    for (const TOption& option : options_)
        if (name == option.Name) return &option;
    return nullptr;
}

// Returns Fail's exit code for a line that names the subcommand and points to its --help.
int TOptionParser::Refuse(const std::string& why) const {
    return Fail(std::string(syntax_.Command) + ": " + why + " (see vantorfx " + syntax_.Command +
                " --help)");
}

std::optional<int> TOptionParser::Parse(const std::vector<std::string>& args) {
    Operands.clear();
    // --help anywhere before "--" wins over everything else on the line.
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage();
            return 0;
        }
    }
    std::vector<const TOption*> seen;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-", anything not starting with '-', and every argument after "--" is an operand.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            Operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Strips one or two dashes, then splits at the first '='. For example, "--size=4x3" gives
        // name "size" and value "4x3", and any further '=' stays in the value.
        std::string name = arg.substr(arg[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const TOption* option = Find(name);
        // A single-dash spelling finds only rows marked SingleDash; any other row is then reported
        // as unknown.
        if (option && arg[1] != '-' && !option->SingleDash) option = nullptr;
        if (!option) return Refuse("unknown option " + arg);
        // Without "=", a value option takes the next argument even when it starts with a dash, so
        // "--x -5" passes "-5" to Apply.
        if (option->Value && !value) {
            if (i + 1 >= args.size()) return Refuse("--" + name + " needs a value");
            value = args[++i];
        } else if (!option->Value && value) {
            return Refuse("--" + name + " takes no value");
        }
        // A flag gets an empty value. Apply writes its target at once, so a later occurrence of an
        // option overrides an earlier one.
        const std::string why = option->Apply(value.value_or(""));
        if (!why.empty()) return Refuse("--" + name + " " + why);
        // Rows are recorded by address, so the required check below finds a row whichever dash
        // spelling set it.
        seen.push_back(option);
    }
    for (const TOption& option : options_)
        if (option.Required && std::find(seen.begin(), seen.end(), &option) == seen.end())
            return Refuse(std::string("--") + option.Name + " is required");
    // The message quotes the syntax's operand spelling, for example "expected OLD NEW OUT"; with
    // no spelling it names the first operand instead.
    if (Operands.size() < syntax_.MinOperands || Operands.size() > syntax_.MaxOperands)
        return Refuse(*syntax_.Operands ? std::string("expected ") + syntax_.Operands
                                        : std::string("unexpected argument '") + Operands[0] + "'");
    return std::nullopt;
}

std::string TOptionParser::Usage() const {
    // The usage line, wrapped before kWidth columns.
    std::vector<std::string> words;
    for (const TOption& option : options_) {
        std::string spelling = std::string("--") + option.Name;
        if (option.Value) spelling += std::string(" ") + option.Value;
        words.push_back(option.Required ? spelling : "[" + spelling + "]");
    }
    if (*syntax_.Operands) words.push_back(syntax_.Operands);
    std::string text = std::string("usage: vantorfx ") + syntax_.Command;
    size_t lineStart = 0;
    for (const std::string& word : words) {
        // A word that would pass kWidth starts a new line indented seven spaces, under the command
        // name; lineStart then points just after the newline, so width is counted from there.
        if (text.size() - lineStart + 1 + word.size() > kWidth) {
            lineStart = text.size() + 1;
            text += "\n       ";
        }
        text += " " + word;
    }
    text += std::string("\n") + syntax_.About + "options:\n";
    auto row = [&text](std::string left, const char* help) {
        // Pads the left part to kHelpColumn, but keeps two spaces before the help text when the
        // left part is longer.
        left.resize(std::max(left.size() + 2, kHelpColumn), ' ');
        text += left + help + "\n";
    };
    for (const TOption& option : options_)
        row(std::string("  --") + option.Name +
                (option.Value ? std::string(" ") + option.Value : ""),
            option.Help);
    row("  --help", "print this text and end");
    return text;
}

// Each returned lambda holds a reference to its target, which must still exist when Parse runs.
TOptionApply Flag(bool& target) {
    return [&target](const std::string&) {
        target = true;
        return std::string();
    };
}

TOptionApply Text(std::string& target) {
    return [&target](const std::string& value) {
        target = value;
        return std::string();
    };
}

TOptionApply Text(std::optional<std::string>& target) {
    return [&target](const std::string& value) {
        target = value;
        return std::string();
    };
}

TOptionApply Number(int& target, int lo, int hi) {
    return [&target, lo, hi](const std::string& value) {
        const std::optional<int> n = ParseInt(value, lo, hi);
        if (!n) return Refused(std::to_string(lo) + ".." + std::to_string(hi), value);
        target = *n;
        return std::string();
    };
}

TOptionApply Number(std::optional<int>& target, int lo, int hi) {
    return [&target, lo, hi](const std::string& value) {
        const std::optional<int> n = ParseInt(value, lo, hi);
        if (!n) return Refused(std::to_string(lo) + ".." + std::to_string(hi), value);
        target = *n;
        return std::string();
    };
}

// parse itself stores the value; expected only fills the refusal text.
TOptionApply Parsed(std::function<bool(const std::string& value)> parse, std::string expected) {
    return [parse = std::move(parse), expected = std::move(expected)](const std::string& value) {
        return parse(value) ? std::string() : Refused(expected, value);
    };
}

}  // namespace vantorfx
