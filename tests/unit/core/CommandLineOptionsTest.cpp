// The long options: every spelling, where they may stand, and what is an error.
#include "core/CommandLineOptions.h"

#include <gtest/gtest.h>

using namespace vantor;

// Each row gives the arguments and what reading them must yield. --root sets HackRoot, --window-id
// keeps its value as text, and Rest keeps every other argument in its order for the host switches.
// The single-dash spellings -root and -window-id count as the long ones. A window id may follow as
// the next argument or after "=". A lone "--" and host forms such as "/p 99" and "-preview" pass
// through unchanged.
TEST(CommandLineOptions, LongOptionsAreTakenOutWhereverTheyStand) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        bool root;
        // The window number as written: "0x40001" stays text here, and empty means no --window-id
        // was given.
        std::string window;
        std::vector<std::string> rest;
    } rows[] = {
        {"none", {}, false, "", {}},
        {"switch only", {"/s"}, false, "", {"/s"}},
        {"root", {"--root"}, true, "", {}},
        {"single-dash root", {"-root"}, true, "", {}},
        {"window id after", {"--window-id", "0x40001"}, false, "0x40001", {}},
        {"window id inline", {"--window-id=123"}, false, "123", {}},
        {"single-dash window id", {"-window-id", "77"}, false, "77", {}},
        {"around a switch", {"-s", "--root", "1234"}, true, "", {"-s", "1234"}},
        {"host switches stay", {"/p", "99", "-preview"}, false, "", {"/p", "99", "-preview"}},
        {"a lone double dash", {"--"}, false, "", {"--"}},
    };
    for (const Row& r : rows) {
        const TCommandLineOptions o = ReadCommandLineOptions(r.args);
        EXPECT_EQ(o.Error, "") << r.name;
        EXPECT_EQ(o.HackRoot, r.root) << r.name;
        EXPECT_EQ(o.HackWindowText, r.window) << r.name;
        EXPECT_EQ(o.Rest, r.rest) << r.name;
        // IsHack must be true when either option is present. For example, "window id inline" has
        // no root but the text "123", so it is a hack run.
        EXPECT_EQ(o.IsHack(), r.root || !r.window.empty()) << r.name;
    }
}

// Each entry except "-help" must give an error. That covers an unknown name, the near miss
// "--roots" after a host switch, --window-id with no value, and "=" on options that take none.
TEST(CommandLineOptions, WrongOptionsAreOneLineOfError) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--no-such-option"}, {"/s", "--roots"}, {"--window-id"}, {"--root=1"},
        {"--help=x"},         {"-help"},  // --help has no single-dash form; "-help" is the switch
                                          // letter H, a show
    };
    for (const auto& args : wrong) {
        const TCommandLineOptions o = ReadCommandLineOptions(args);
        // Per the row's comment, "-help" must read as a host switch letter: no error, and Help
        // stays unset.
        if (args[0] == "-help") {
            EXPECT_EQ(o.Error, "");
            EXPECT_FALSE(o.Help);
            continue;
        }
        EXPECT_NE(o.Error, "") << args.back();
        // The message must fit on one line, so it holds no '\n'; args.back() names the failing
        // row.
        EXPECT_EQ(o.Error.find('\n'), std::string::npos) << args.back();
    }
}

// --help and --version are found even behind a host switch such as "/s". The usage text must name
// each option together with its argument word, for example "--window-id ID".
TEST(CommandLineOptions, HelpAndVersionAndTheUsageListsEveryOption) {
    EXPECT_TRUE(ReadCommandLineOptions({"--help"}).Help);
    EXPECT_TRUE(ReadCommandLineOptions({"/s", "--version"}).Version);
    const std::string usage = CommandLineUsage("vantorscreen");
    for (const char* name : {"--root", "--window-id ID", "--help", "--version", "/p ID"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

// -settings is accepted with one dash, unlike --speed. Values may follow the option or come after
// "=". Repeated --pictures and --music collect every value in order, and only the host switch "/s"
// is left in Rest.
TEST(CommandLineOptions, SettingsFileAndOverridesAreReadAndChecked) {
    const TCommandLineOptions o = ReadCommandLineOptions(
        {"/s", "-settings", "a.002", "--pictures", "/p1/", "--pictures=/p2.jpg", "--interval", "10",
         "--speed=5", "--order", "0", "--fit", "2", "--music", "m.mp3", "--music", "n.mp3"});
    ASSERT_EQ(o.Error, "");
    EXPECT_EQ(o.Rest, std::vector<std::string>{"/s"});
    EXPECT_EQ(o.Overrides.SettingsFile, "a.002");
    EXPECT_EQ(o.Overrides.Pictures, (std::vector<std::string>{"/p1/", "/p2.jpg"}));
    EXPECT_EQ(o.Overrides.Music, (std::vector<std::string>{"m.mp3", "n.mp3"}));
    EXPECT_EQ(o.Overrides.Interval, 10);
    EXPECT_EQ(o.Overrides.Speed, 5);
    EXPECT_EQ(o.Overrides.Order, 0);
    EXPECT_EQ(o.Overrides.Fit, 2);
    EXPECT_FALSE(o.Overrides.NoMusic);
    EXPECT_EQ(ReadCommandLineOptions({"--settings=b.002"}).Overrides.SettingsFile, "b.002");
    EXPECT_TRUE(ReadCommandLineOptions({"--no-music"}).Overrides.NoMusic);
    // Overrides are optional values: without --interval the interval holds no value at all, not a
    // default.
    EXPECT_FALSE(ReadCommandLineOptions({"/c"}).Overrides.Interval.has_value());

    // Each row pairs bad arguments with a fragment the one-line error must contain. Out-of-range
    // values name the range, and non-numbers are quoted back. "99999999999" is too large and so is
    // not a whole number, and " 1" fails on its leading space.
    struct Bad {
        std::vector<std::string> args;
        const char* says;  // a part of the one line
    } bad[] = {
        {{"--speed", "0"}, "from 1 to 5"},
        {{"--speed", "6"}, "from 1 to 5"},
        {{"--speed", "fast"}, "'fast'"},
        {{"--interval", "0"}, "from 1 to 1000"},
        {{"--interval", "1001"}, "1 to 1000"},
        {{"--interval", "2.5"}, "'2.5'"},
        {{"--interval", ""}, "whole number"},
        {{"--interval", "99999999999"}, "whole number"},
        {{"--order", "3"}, "from 0 to 2"},
        {{"--order=-1"}, "from 0 to 2"},
        {{"--fit", " 1"}, "whole number"},
        {{"--fit", "1x"}, "'1x'"},
        {{"--settings"}, "needs a value"},
        {{"--no-music=1"}, "takes no value"},
        {{"--music", "a.mp3", "--no-music"}, "exclude"},
        {{"-speed", "1"}, ""},  // no single-dash form: the host switch letter S, then "1"
    };
    for (const Bad& b : bad) {
        const TCommandLineOptions r = ReadCommandLineOptions(b.args);
        // An empty fragment marks the row that must not fail. "-speed 1" goes to the host
        // switches, so the speed override stays unset.
        if (!*b.says) {
            EXPECT_EQ(r.Error, "");
            EXPECT_FALSE(r.Overrides.Speed.has_value());
            continue;
        }
        EXPECT_NE(r.Error.find(b.says), std::string::npos) << b.args[0] << ": " << r.Error;
        EXPECT_EQ(r.Error.find('\n'), std::string::npos) << r.Error;
    }
    // The usage text must list every override option with its value word or range.
    const std::string usage = CommandLineUsage("vantorscreen");
    for (const char* name :
         {"--settings FILE", "--pictures PATH", "--interval SECONDS", "--speed 1..5",
          "--order 0..2", "--fit 0..2", "--no-music", "--music PATH"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}
