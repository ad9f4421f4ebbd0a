// Plain loops over bytes; the integer form is the profile reader's, so a number means the
// same in the settings file, in an effect list and on the command line.
#include "core/StrUtils.h"

#include "platform/system/IniFile.h"

#include <algorithm>

namespace vantor {

namespace {
// ASCII letters only; every other byte, including each byte of a UTF-8 sequence, passes unchanged,
// so the length never changes.
char Up(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char Down(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string UpperCase(std::string text) {
    for (char& c : text) c = Up(c);
    return text;
}

std::string LowerCase(std::string text) {
    for (char& c : text) c = Down(c);
    return text;
}

// A length mismatch fails at once; otherwise the bytes are compared pairwise with ASCII case
// ignored.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Down(x) == Down(y); });
}

// Returns the position of the first match ignoring ASCII case, or npos. Since lowering keeps the
// length, the position also indexes `text`.
size_t ContainsText(const std::string& text, const std::string& sub) {
    return LowerCase(text).find(LowerCase(sub));
}

std::string RemoveChars(const std::string& text, const std::string& chars) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (chars.find(c) == std::string::npos) out += c;
    return out;
}

// An empty `from` returns the text unchanged; otherwise find would match at the same place
// forever. Matches are replaced left to right without overlap: "aaa" with "aa"→"b" gives "ba".
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size())
        out.append(text, pos, hit - pos).append(to);
    return out.append(text, pos, std::string::npos);
}

// A text shorter than the prefix compares unequal and gives false.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool TryStrToInt(const std::string& text, int32_t& value) {
    return TIniFile::TryStrToInt(text, value);
}

// Any text TryStrToInt refuses, including the empty one, gives `def`.
int32_t StrToIntDef(const std::string& text, int32_t def) {
    int32_t value;
    return TryStrToInt(text, value) ? value : def;
}

}  // namespace vantor
