// The long options: every spelling, where they may stand, and what is an error.
#include "core/CommandLineOptions.h"

#include <gtest/gtest.h>

using namespace vantor;

TEST(CommandLineOptions, LongOptionsAreTakenOutWhereverTheyStand) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        bool root;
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
        EXPECT_EQ(o.IsHack(), r.root || !r.window.empty()) << r.name;
    }
}

TEST(CommandLineOptions, WrongOptionsAreOneLineOfError) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--no-such-option"}, {"/s", "--roots"}, {"--window-id"}, {"--root=1"},
        {"--help=x"},         {"-help"},  // --help has no single-dash form; "-help" is the switch
                                          // letter H, a show
    };
    for (const auto& args : wrong) {
        const TCommandLineOptions o = ReadCommandLineOptions(args);
        if (args[0] == "-help") {
            EXPECT_EQ(o.Error, "");
            EXPECT_FALSE(o.Help);
            continue;
        }
        EXPECT_NE(o.Error, "") << args.back();
        EXPECT_EQ(o.Error.find('\n'), std::string::npos) << args.back();
    }
}

TEST(CommandLineOptions, HelpAndVersionAndTheUsageListsEveryOption) {
    EXPECT_TRUE(ReadCommandLineOptions({"--help"}).Help);
    EXPECT_TRUE(ReadCommandLineOptions({"/s", "--version"}).Version);
    const std::string usage = CommandLineUsage("vantorscreen");
    for (const char* name : {"--root", "--window-id ID", "--help", "--version", "/p ID"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}
