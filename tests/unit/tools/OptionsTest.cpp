// The option parser of vantorfx's subcommands: one table of rows reads the command line and
// writes --help. Each case runs a fresh parser over one argument list.
#include "tools/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

namespace vantorfx {
namespace {

// What the rows write into; the starting values are what an option that is not given keeps, e.g.
// step stays 4.
struct TValues {
    int style = 0;
    int step = 4;
    bool json = false;
    std::optional<std::string> out;
};

// The last two numbers bound the operand count, here exactly two, as the one- and three-operand
// cases show; the true on style makes it required, as "required missing" shows.
TOptionParser Parser(TValues& v) {
    return TOptionParser({"demo", "IN OUT", "  Does a demonstration.\n", 2, 2},
                         {
                             {"style", "N", "transition style", Number(v.style, 0, 150), true},
                             {"step", "S", "step (default 4)", Number(v.step, 1, 100)},
                             {"json", nullptr, "print JSON", Flag(v.json)},
                             {"out", "DIR", "where to write", Text(v.out)},
                         });
}

TEST(OptionsTest, RowsReadEverySpellingAndRefuseWithOneLine) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::optional<int> exit;  // nothing: the command goes on
        const char* error;        // part of the one stderr line
        int style, step;
        bool json;
    };
    // An empty exit means parsing succeeded with both operands; 0 is help, 1 a refusal. In "help"
    // the bad "x" yields neither an error nor exit 1 because --help is present; in "-- ends the
    // options" the "--json" after "--" is an operand, so json stays false.
    const Case cases[] = {
        {"value after the name", {"--style", "7", "a", "b"}, {}, "", 7, 4, false},
        {"value after =", {"a", "--style=150", "--step=9", "b"}, {}, "", 150, 9, false},
        {"a flag", {"--json", "--style", "0", "a", "b"}, {}, "", 0, 4, true},
        {"-- ends the options", {"--style", "1", "--", "--json", "b"}, {}, "", 1, 4, false},
        {"a lone - is an operand", {"--style", "1", "-", "b"}, {}, "", 1, 4, false},
        {"help", {"--style", "x", "--help"}, 0, "", 0, 4, false},
        {"out of range",
         {"--style", "151", "a", "b"},
         1,
         "demo: --style must be 0..150, not '151'",
         0,
         4,
         false},
        {"not a number",
         {"--step", "2x", "--style", "1", "a", "b"},
         1,
         "--step must be 1..100",
         0,
         4,
         false},
        {"missing value", {"a", "b", "--style"}, 1, "demo: --style needs a value", 0, 4, false},
        {"a flag given a value",
         {"--json=1", "--style", "1", "a", "b"},
         1,
         "--json takes no value",
         0,
         4,
         false},
        {"unknown option",
         {"--styles", "1", "a", "b"},
         1,
         "demo: unknown option --styles",
         0,
         4,
         false},
        {"single dash", {"-s", "1", "a", "b"}, 1, "unknown option -s", 0, 4, false},
        {"required missing", {"a", "b"}, 1, "demo: --style is required", 0, 4, false},
        {"too few operands", {"--style", "1", "a"}, 1, "demo: expected IN OUT", 0, 4, false},
        {"too many operands",
         {"--style", "1", "a", "b", "c"},
         1,
         "demo: expected IN OUT",
         0,
         4,
         false},
    };
    // A fresh TValues and parser per case, so no value carries over from the last; both streams
    // are captured so neither reaches the terminal.
    for (const Case& c : cases) {
        TValues v;
        TOptionParser parser = Parser(v);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const std::optional<int> exit = parser.Parse(c.args);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(exit, c.exit) << c.name;
        // A refusal is exactly one line on stderr, beginning "vantorfx: " and holding the case's
        // text.
        if (*c.error) {
            EXPECT_NE(err.find(c.error), std::string::npos) << c.name << ": " << err;
            EXPECT_EQ(err.find("vantorfx: "), 0u) << c.name;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.name;
        } else {
            EXPECT_EQ(err, "") << c.name;
        }
        // For help, stdout must be the Usage text and nothing else.
        if (c.exit == 0) {
            EXPECT_EQ(out, parser.Usage()) << c.name;
        }
        // Once an exit is returned the operands and values are not checked.
        if (c.exit) continue;
        EXPECT_EQ(parser.Operands.size(), 2u) << c.name;
        EXPECT_EQ(v.style, c.style) << c.name;
        EXPECT_EQ(v.step, c.step) << c.name;
        EXPECT_EQ(v.json, c.json) << c.name;
    }
}

TEST(OptionsTest, HelpIsWrittenFromTheRows) {
    TValues v;
    // Required options appear bare and the others in brackets, in row order, then the operands;
    // names are padded to one column width, and a --help row is added last.
    EXPECT_EQ(Parser(v).Usage(),
              "usage: vantorfx demo --style N [--step S] [--json] [--out DIR] IN OUT\n"
              "  Does a demonstration.\n"
              "options:\n"
              "  --style N             transition style\n"
              "  --step S              step (default 4)\n"
              "  --json                print JSON\n"
              "  --out DIR             where to write\n"
              "  --help                print this text and end\n");
}

// Fourteen flags make the usage line longer than 100 characters, so it must wrap; every "[--name]"
// must still be there.
TEST(OptionsTest, ALongUsageLineIsWrappedAndKeepsEveryOption) {
    bool flag = false;
    std::vector<TOption> rows;
    static const char* const kNames[] = {"alpha",   "bravo", "charlie", "delta",   "echo",
                                         "foxtrot", "golf",  "hotel",   "india",   "juliett",
                                         "kilo",    "lima",  "mike",    "november"};
    for (const char* name : kNames) rows.push_back({name, nullptr, "a flag", Flag(flag)});
    const std::string usage =
        TOptionParser({"long", "FILE...", "  Many options.\n", 1, 9}, rows).Usage();
    std::istringstream lines(usage);
    std::string line, usageLines;
    // Reading stops at the description, so only the usage lines are measured; joining them without
    // separators also shows no wrap falls inside an option.
    while (std::getline(lines, line) && line != "  Many options.") {
        EXPECT_LE(line.size(), 100u) << line;
        usageLines += line;
    }
    for (const char* name : kNames)
        EXPECT_NE(usageLines.find(std::string("[--") + name + "]"), std::string::npos) << name;
    EXPECT_NE(usageLines.find("FILE..."), std::string::npos);
}

}  // namespace
}  // namespace vantorfx
