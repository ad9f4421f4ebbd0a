// Fuzzes the profile reader and writer with arbitrary file contents: listing, reading and
// converting must never crash, and a write must give back its value while every other key of
// the section keeps its own.
#include "platform/system/IniFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

using vantor::TIniFile;

namespace {

std::string Expected(std::string v) {
    for (char& c : v)
        if (c == '\r' || c == '\n') c = ' ';
    v.erase(std::remove(v.begin(), v.end(), '\0'), v.end());
    size_t b = 0, e = v.size();
    while (b < e && (v[b] == ' ' || v[b] == '\t' || v[b] == '\r')) ++b;
    while (e > b && (v[e - 1] == ' ' || v[e - 1] == '\t' || v[e - 1] == '\r')) --e;
    return v.substr(b, e - b).substr(0, TIniFile::MaxValueLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte chooses the written value's length; the rest is the file.
    const size_t split = size ? data[0] % 16 : 0;
    const std::string value(reinterpret_cast<const char*>(data) + (size ? 1 : 0),
                            size > split ? split : 0);
    const std::string text(reinterpret_cast<const char*>(data), size);
    TIniFile ini = TIniFile::FromText("fuzz.002", text);

    for (const char* section : {"Set", "Caption", "Pictures"}) {
        for (const std::string& key : ini.ReadSection(section)) {
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadBool(section, key, true);
            if (ini.ReadString(section, key, "").size() > TIniFile::MaxValueLength) std::abort();
        }
    }

    const auto before = ini.ReadSection("Set");
    std::vector<std::string> values;
    for (const std::string& key : before) values.push_back(ini.ReadString("Set", key, "\x01"));
    ini.WriteString("Set", "ImageSize", value);
    ini.WriteString("Caption", "X", "12");
    if (ini.ReadString("Set", "ImageSize", "\x01") != Expected(value)) std::abort();
    if (ini.ReadInteger("Caption", "X", 0) != 12) std::abort();
    for (size_t i = 0; i < before.size(); ++i) {
        std::string lower = before[i];
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == "imagesize") continue;
        if (ini.ReadString("Set", before[i], "\x01") != values[i]) std::abort();
    }
    // The written text reads back the same.
    const TIniFile again = TIniFile::FromText("fuzz.002", ini.Text());
    if (again.ReadString("Set", "ImageSize", "\x01") != Expected(value)) std::abort();
    return 0;
}
