// vantorfx settings: loads what a saver with a given program file would load (settings file,
// base folder, media lists) through the saver's own start-up sequence, and prints it: every
// field of Settings, the located values, both lists, and each "Pictures" or "Music" entry that
// was left out with the reason. --rewrite saves the loaded settings as the dialog's confirm
// button would; --json prints one JSON object for scripts and tests.
#include "core/SaverCore.h"
#include "tools/Command.h"
#include "tools/JsonText.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <type_traits>

namespace {

using namespace vantor;

const char* const Usage =
    "usage: vantorfx settings --program PATH [--json] [--rewrite]\n"
    "  Loads the settings as the saver whose program file is PATH would (the file need not\n"
    "  exist): PATH's folder + base name + \".002\", the base folder, the picture and music\n"
    "  lists. Prints every setting, the located values, both lists and the dropped entries.\n"
    "  --json     print one JSON object instead of text\n"
    "  --rewrite  save the loaded settings back, as confirming the settings dialog would\n";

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
std::string JsonValue(TColor v) {
    return std::to_string(static_cast<int32_t>(v));
}
std::string JsonValue(const std::string& v) {
    return vantorfx::JsonString(v);
}
std::string JsonValue(const TEffectSet& v) {
    std::string out = "[";
    for (int m : EffectSetMembers(v)) out += (out.size() > 1 ? "," : "") + std::to_string(m);
    return out + "]";
}
std::string JsonValue(const TMediaList& v) {
    std::string out = "[";
    for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + vantorfx::JsonString(v[i]);
    return out + "]";
}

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
    for (int m : EffectSetMembers(v)) out += std::to_string(m) + ",";
    return out;
}

std::vector<std::pair<std::string, std::string>> LocatedValues() {
    return {{"ProgramFolder", ProgramFolder},
            {"SaverBaseName", SaverBaseName},
            {"SettingsFileName", SettingsFileName},
            {"BaseFolder", BaseFolder}};
}

void PrintJson(const std::vector<TDroppedItem>& dropped) {
    std::ostringstream out;
    out << "{";
    bool first = true;
    auto member = [&](const std::string& name, const std::string& json) {
        out << (first ? "" : ",") << "\n  " << vantorfx::JsonString(name) << ": " << json;
        first = false;
    };
    VisitFields([&](const char* name, const auto& value) { member(name, JsonValue(value)); });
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
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << Usage;
            return 0;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--rewrite") {
            rewrite = true;
        } else if (a == "--program" && i + 1 < args.size()) {
            program = args[++i];
        } else {
            return vantorfx::Fail("settings: unexpected argument '" + a + "' (see --help)");
        }
    }
    if (program.empty()) return vantorfx::Fail("settings: --program PATH is required");
    // A saver knows its program file by its full path; a relative PATH is taken from here.
    if (program[0] != '/') program = std::filesystem::current_path().string() + "/" + program;

    std::vector<TDroppedItem> dropped;
    StartUp(program, &dropped);
    if (rewrite) {
        std::string error;
        if (!SaveSettings(&error))
            return vantorfx::Fail("settings: cannot save " + SettingsFileName + ": " + error);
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
