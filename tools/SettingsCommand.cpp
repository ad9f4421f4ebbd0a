// vantorfx settings: loads what a saver with a given program file would load (settings file,
// base folder, media lists) through the saver's own start-up sequence, and prints it: every
// field of Settings, the located values (which settings file, why, and where a save goes), both
// lists, and each "Pictures" or "Music" entry that was left out with the reason. The saver's
// own --settings and override options are read by the saver's own option table, so the tool
// shows exactly what the saver started with them would use. --rewrite saves the loaded settings
// as the dialog's confirm button would; --json prints one JSON object for scripts and tests.
#include "core/CommandLineOptions.h"
#include "core/FileNames.h"
#include "core/SaverCore.h"
#include "platform/system/FileSystem.h"
#include "tools/Command.h"
#include "tools/Options.h"
#include "tools/JsonText.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <type_traits>

namespace {

using namespace vantor;

// BesideProgram breaks out of the switch to the final return, so it and any value not named in a
// case print as "beside the program".
const char* SourceName(TSettingsSource source) {
    switch (source) {
        case TSettingsSource::CommandLine:
            return "command line";
        case TSettingsSource::PerUser:
            return "per-user";
        case TSettingsSource::BesideProgram:
            break;
    }
    return "beside the program";
}

// Calls f once per entry of SettingFields(), in that order, with the field's name and the matching
// member of the global Settings. field.ref holds a member pointer in a variant, so std::visit
// builds f for every member type; every such type therefore needs a JsonValue overload, and a
// TextValue one unless PrintText skips it.
template <class F>
void VisitFields(F&& f) {
    for (const TSettingField& field : SettingFields())
        std::visit([&](auto member) { f(field.name, Settings.*member); }, field.ref);
}

std::string JsonValue(bool v) {
    return v ? "true" : "false";
}
std::string JsonValue(uint8_t v) {
    return std::to_string(v);
}
std::string JsonValue(int32_t v) {
    return std::to_string(v);
}
// A colour is written as its int32_t value, the same number TextValue prints.
std::string JsonValue(TColor v) {
    return std::to_string(static_cast<int32_t>(v));
}
std::string JsonValue(const std::string& v) {
    return vantorfx::JsonString(v);
}
std::string JsonValue(const TEffectSet& v) {
    std::string out = "[";
    // out starts as "[", so a size above 1 means a member is already written and needs a comma
    // first: members 2 and 5 give "[2,5]", and an empty set gives "[]".
    for (int m : EffectSetMembers(v)) out += (out.size() > 1 ? "," : "") + std::to_string(m);
    return out + "]";
}
std::string JsonValue(const TMediaList& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + vantorfx::JsonString(v[i]);
    return out + "]";
}

// There is no TMediaList overload: PrintText leaves the lists out of [settings] and prints them in
// their own sections.
std::string TextValue(bool v) {
    return v ? "1" : "0";
}
std::string TextValue(uint8_t v) {
    return std::to_string(v);
}
std::string TextValue(int32_t v) {
    return std::to_string(v);
}
std::string TextValue(TColor v) {
    return std::to_string(static_cast<int32_t>(v));
}
std::string TextValue(const std::string& v) {
    return v;
}
std::string TextValue(const TEffectSet& v) {
    std::string out;
    // Every member is followed by a comma, so {2,5} prints "2,5," and an empty set prints an empty
    // string.
    for (int m : EffectSetMembers(v)) out += std::to_string(m) + ",";
    return out;
}

// Built fresh on each call from the globals that StartUp sets, so it must run after StartUp.
// SettingsFileExists checks the disk at the moment of the call, not at load time.
std::vector<std::pair<std::string, std::string>> LocatedValues() {
    return {{"ProgramFolder", ProgramFolder},
            {"SaverBaseName", SaverBaseName},
            {"SettingsFileName", SettingsFileName},
            {"SettingsSource", SourceName(SettingsSource)},
            {"SettingsReason", SettingsSourceText()},
            {"SettingsFileExists", FileExists(SettingsFileName) ? "yes" : "no"},
            {"SaveTarget", SaveTargetFileName()},
            {"PerUserSettingsFileName", PerUserSettingsFileName},
            {"BaseFolder", BaseFolder}};
}

// The whole object is built in a string stream and printed with a single write. The keys come in
// this order: settings fields, then located values, then Dropped.
void PrintJson(const std::vector<TDroppedItem>& dropped) {
    std::ostringstream out;
    out << "{";
    bool first = true;
    // A comma goes before every member except the first, so the object never ends with a trailing
    // comma.
    auto member = [&](const std::string& name, const std::string& json) {
        out << (first ? "" : ",") << "\n  " << vantorfx::JsonString(name) << ": " << json;
        first = false;
    };
    VisitFields([&](const char* name, const auto& value) { member(name, JsonValue(value)); });
    // Located values are all written as JSON strings, including the "yes"/"no" of
    // SettingsFileExists.
    for (const auto& [name, value] : LocatedValues()) member(name, vantorfx::JsonString(value));
    std::string list = "[";
    for (size_t i = 0; i < dropped.size(); ++i) {
        const TDroppedItem& d = dropped[i];
        list += std::string(i ? "," : "") + "{\"section\": " + vantorfx::JsonString(d.section) +
                ", \"key\": " + vantorfx::JsonString(d.key) +
                ", \"reason\": " + vantorfx::JsonString(d.reason) + "}";
    }
    member("Dropped", list + "]");
    out << "\n}\n";
    std::cout << out.str();
}

void PrintText(const std::vector<TDroppedItem>& dropped) {
    std::cout << "[located]\n";
    for (const auto& [name, value] : LocatedValues()) std::cout << name << " = " << value << "\n";
    std::cout << "\n[settings]\n";
    VisitFields([](const char* name, const auto& value) {
        using V = std::decay_t<decltype(value)>;
        if constexpr (!std::is_same_v<V, TMediaList>)
            std::cout << name << " = " << TextValue(value) << "\n";
    });
    // Each list header carries its entry count, e.g. "[PictureList] 3", followed by one entry per
    // line.
    auto list = [](const char* title, const TMediaList& items) {
        std::cout << "\n[" << title << "] " << items.size() << "\n";
        for (const std::string& item : items) std::cout << item << "\n";
    };
    list("PictureList", Settings.PictureList);
    list("MusicList", Settings.MusicList);
    std::cout << "\n[dropped] " << dropped.size() << "\n";
    for (const TDroppedItem& d : dropped)
        std::cout << d.section << ": " << d.key << " (" << d.reason << ")\n";
}

int RunSettings(const std::vector<std::string>& args) {
    std::string program;
    bool json = false, rewrite = false;
    std::vector<std::string> saverOptions;
    // The saver's own options go to the saver's own option table, which checks them.
    auto saver = [&saverOptions](const char* name, bool takesValue) {
        return [&saverOptions, name, takesValue](const std::string& value) {
            saverOptions.push_back(std::string("--") + name);
            if (takesValue) saverOptions.push_back(value);
            return std::string();
        };
    };
    // The empty usage string means the command takes no operands; the program file comes only
    // through --program.
    vantorfx::TOptionParser options(
        {"settings", "",
         "  Loads the settings as the saver whose program file is PATH would (the file need not\n"
         "  exist; default: the vantorscreen beside vantorfx): the settings file (--settings "
         "FILE,\n"
         "  else $XDG_CONFIG_HOME/vantorscreen/<base name>.002 when it exists, else PATH's folder\n"
         "  + base name + \".002\"), the base folder, the picture and music lists. Prints every\n"
         "  setting, the located values (which file and why, where a save goes), both lists and\n"
         "  the dropped entries. The saver's overrides apply as they would for the saver.\n"},
        {
            {"program", "PATH", "the saver's program file", vantorfx::Text(program)},
            {"settings", "FILE", "the settings file, as the saver's --settings",
             saver("settings", true), false, true},
            {"pictures", "PATH", "a folder or picture instead of the file's list (repeatable)",
             saver("pictures", true)},
            {"interval", "SECONDS", "ImageInterval for this run", saver("interval", true)},
            {"speed", "1..5", "EffectSpeed2 for this run", saver("speed", true)},
            {"order", "0..2", "ImageSequence for this run", saver("order", true)},
            {"fit", "0..2", "ImageSize for this run", saver("fit", true)},
            {"no-music", nullptr, "PlayMusic off for this run", saver("no-music", false)},
            {"music", "PATH", "a music file instead of the file's list (repeatable)",
             saver("music", true)},
            {"json", nullptr, "print one JSON object instead of text", vantorfx::Flag(json)},
            {"rewrite", nullptr, "save the loaded settings back, as confirming the dialog would",
             vantorfx::Flag(rewrite)},
        });
    if (const auto exit = options.Parse(args)) return *exit;
    // The collected options are parsed again by the saver's own table. An error stops the run
    // before anything is loaded, and the message is prefixed with "settings: ".
    const TCommandLineOptions saverRead = ReadCommandLineOptions(saverOptions);
    if (!saverRead.Error.empty()) return vantorfx::Fail("settings: " + saverRead.Error);
    if (program.empty()) program = ExeFolder() + "vantorscreen";
    // A saver knows its program file by its full path; a relative PATH is taken from here.
    if (program[0] != '/') program = std::filesystem::current_path().string() + "/" + program;

    std::vector<TDroppedItem> dropped;
    // StartUp fills the globals Settings, ProgramFolder, SettingsFileName and the others, and
    // records each left-out entry in dropped. Everything printed below reads those globals.
    StartUp(program, saverRead.Overrides, &dropped);
    if (rewrite) {
        // The target is taken before saving so the error message can name it.
        const std::string target = SaveTargetFileName();
        std::string error;
        // The save happens before printing, and a failed save returns without printing anything.
        if (!SaveSettings(&error))
            return vantorfx::Fail("settings: cannot save " + target + ": " + error);
    }
    if (json)
        PrintJson(dropped);
    else
        PrintText(dropped);
    return 0;
}

const vantorfx::CommandRegistration registration(
    "settings", "print what a saver loads from its settings file (and --rewrite it)", RunSettings);

}  // namespace
