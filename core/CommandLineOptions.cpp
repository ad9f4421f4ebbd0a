// One table of long options; reading and the usage text both walk it.
#include "core/CommandLineOptions.h"

#include "core/StrUtils.h"

#include <cstddef>

namespace vantor {

namespace {

// One long option: FindRow matches Name exactly, ReadCommandLineOptions reads a value only when
// Value is set, and CommandLineUsage prints Name, Value and Help in table order.
struct TOptionRow {
    const char* Name;   // without dashes
    const char* Value;  // the value's name in the usage text; nullptr for a flag
    bool SingleDash;    // also answers to "-name"
    // Called once per occurrence, with an empty value for a flag; a row that refuses its value
    // sets options.Error, and the reading stops right after the call.
    void (*Apply)(TCommandLineOptions& options, const std::string& value);
    const char* Help;
};

// Row order is the order of the --help lines, and FindRow takes the first row with a matching
// name.
const TOptionRow kOptions[] = {
    {"root", nullptr, true, [](TCommandLineOptions& o, const std::string&) { o.HackRoot = true; },
     "draw into the window in XSCREENSAVER_WINDOW, else the root window (xscreensaver)"},
    {"window-id", "ID", true,
     [](TCommandLineOptions& o, const std::string& v) { o.HackWindowText = v; },
     "draw into the X window ID (decimal, or hexadecimal after 0x)"},
    {"settings", "FILE", true,
     [](TCommandLineOptions& o, const std::string& v) { o.Overrides.SettingsFile = v; },
     "read the settings from FILE (and save them there)"},
    {"pictures", "PATH", false,
     [](TCommandLineOptions& o, const std::string& v) { o.Overrides.Pictures.push_back(v); },
     "show this folder or picture instead of the file's list (repeatable)"},
    {"interval", "SECONDS", false,
     [](TCommandLineOptions& o, const std::string& v) {
         // The result replaces Error, so the reading goes on only when ReadOverrideNumber returns
         // empty text.
         o.Error = ReadOverrideNumber("interval", v, IntervalRange, o.Overrides.Interval);
     },
     "seconds between pictures, 1 to 1000"},
    {"speed", "1..5", false,
     [](TCommandLineOptions& o, const std::string& v) {
         o.Error = ReadOverrideNumber("speed", v, SpeedRange, o.Overrides.Speed);
     },
     "transition speed, 1 (fastest) to 5 (slowest)"},
    {"order", "0..2", false,
     [](TCommandLineOptions& o, const std::string& v) {
         o.Error = ReadOverrideNumber("order", v, OrderRange, o.Overrides.Order);
     },
     "picture order: 0 in order, 1 at random, 2 shuffled once"},
    {"fit", "0..2", false,
     [](TCommandLineOptions& o, const std::string& v) {
         o.Error = ReadOverrideNumber("fit", v, FitRange, o.Overrides.Fit);
     },
     "picture fitting: 0 fit the screen, 1 original size, 2 stretch"},
    {"no-music", nullptr, false,
     [](TCommandLineOptions& o, const std::string&) { o.Overrides.NoMusic = true; },
     "play no music"},
    {"music", "PATH", false,
     [](TCommandLineOptions& o, const std::string& v) { o.Overrides.Music.push_back(v); },
     "play this music file instead of the file's list (repeatable)"},
    {"help", nullptr, false, [](TCommandLineOptions& o, const std::string&) { o.Help = true; },
     "print this text and end"},
    {"version", nullptr, false,
     [](TCommandLineOptions& o, const std::string&) { o.Version = true; },
     "print the version and end"},
};

// Linear search with a case-sensitive comparison; nullptr when no row has the name.
const TOptionRow* FindRow(const std::string& name) {
    for (const TOptionRow& row : kOptions)
        if (name == row.Name) return &row;
    return nullptr;
}

}  // namespace

TCommandLineOptions ReadCommandLineOptions(const std::vector<std::string>& args) {
    TCommandLineOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The dashes must be followed by at least one character, so a bare "--" is not an option
        // and passes to Rest.
        const bool doubleDash = StartsWith(arg, "--") && arg.size() > 2;
        // A single-dash option needs two or more characters after the dash, so two-character
        // switches such as "-s" or "-c" always go to Rest untouched.
        const bool singleDash = !doubleDash && arg.size() > 2 && arg[0] == '-' && arg[1] != '-';
        if (!doubleDash && !singleDash) {
            options.Rest.push_back(arg);
            continue;
        }
        std::string name = arg.substr(doubleDash ? 2 : 1);
        std::string value;
        bool inlineValue = false;
        // "--interval=5" gives name "interval" and value "5"; "--pictures=" gives an empty value
        // that still counts as given.
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        const TOptionRow* row = FindRow(name);
        // A row without SingleDash does not answer to one dash: "-interval" is then unknown and,
        // below, left to the switch rule.
        if (row && singleDash && !row->SingleDash) row = nullptr;
        if (!row) {
            if (singleDash) {
                options.Rest.push_back(arg);  // a host switch such as -s or -preview
                continue;
            }
            // The fields already filled by earlier options stay set in the returned options.
            options.Error = "unknown option " + arg + " (see --help)";
            return options;
        }
        if (row->Value && !inlineValue) {
            if (i + 1 >= args.size()) {
                // The message always spells the option with two dashes, even when it was given as
                // "-window-id".
                options.Error = "option --" + name + " needs a value " + row->Value;
                return options;
            }
            // The next argument is taken whatever it looks like: "--settings --help" reads
            // "--help" as the file name.
            value = args[++i];
        } else if (!row->Value && inlineValue) {
            options.Error = "option --" + name + " takes no value";
            return options;
        }
        row->Apply(options, value);
        if (!options.Error.empty()) return options;
    }
    // Runs only after every argument was read; its result becomes Error.
    options.Error = CheckOverrides(options.Overrides);
    return options;
}

std::string CommandLineUsage(const std::string& program) {
    std::string text = "Usage: " + program +
                       " [/s | /c | /p ID | /a ID] [OPTION...]\n"
                       "An image slideshow screen saver.\n\n"
                       "  (none), /c     the settings dialog\n"
                       "  /s             the full-screen show\n"
                       "  /p ID          the show in miniature inside the X window ID\n"
                       "  /a ID          change the password (nothing to change here)\n\n";
    for (const TOptionRow& row : kOptions) {
        // Every row is listed with two dashes, including rows that also take one.
        std::string left = std::string("  --") + row.Name;
        if (row.Value) left += std::string(" ") + row.Value;
        // Pads to column 22: "  --interval SECONDS" is 20 characters and gets 2 spaces; a longer
        // left part still gets two spaces before the help.
        if (left.size() < 22)
            left.resize(22, ' ');
        else
            left += "  ";
        text += left + row.Help + "\n";
    }
    return text;
}

}  // namespace vantor
