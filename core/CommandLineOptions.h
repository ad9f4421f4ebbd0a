// The long options of the command line, read before the screen-saver host's switch rule.
//
// Two conventions meet on this command line: the host's single switch (/s, /c, /p ID, /a ID,
// where only the letter after the first character counts) and the options that Linux launchers
// pass (--root, --window-id ID, --help, --version, ...). The long options are taken out first,
// wherever they stand; what is left goes to the switch rule unchanged, so every switch keeps
// its meaning. Options are rows of one table, which also writes the --help text: adding an
// option is adding a row and the field it fills.
//
// Spellings: "--name", "--name VALUE" and "--name=VALUE"; rows marked so also answer to the
// single-dash form the xscreensaver daemon uses ("-root", "-window-id ID"). Any other argument
// that starts with "--" is an error, as is a missing value or a value that a row refuses (a row
// says why in Error). A single-dash argument that is not a row is left to the switch rule ("-s"
// is a show).
#pragma once

#include "core/SettingOverrides.h"

#include <string>
#include <vector>

namespace vantor {

struct TCommandLineOptions {
    bool Help = false;
    bool Version = false;
    // Hack mode: draw into a window someone else owns. --root names XSCREENSAVER_WINDOW (else
    // the root window); --window-id names one. The text is kept as given: what it names is
    // resolved when the window is opened.
    bool HackRoot = false;
    std::string HackWindowText;
    // The settings file to read and the settings given for this run only.
    TSettingOverrides Overrides;
    // Every argument that is not a long option, in order, for the switch rule.
    std::vector<std::string> Rest;
    // One line saying what was wrong; empty when the command line was read whole.
    std::string Error;

    bool IsHack() const { return HackRoot || !HackWindowText.empty(); }
};

// Takes the long options out of `args` (the arguments after the program name).
TCommandLineOptions ReadCommandLineOptions(const std::vector<std::string>& args);

// The text that --help prints: the switches and one line per option, from the option table.
std::string CommandLineUsage(const std::string& program);

}  // namespace vantor
