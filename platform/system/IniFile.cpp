// The profile reader keeps the raw lines so that a write can touch exactly one line (or add
// one) and leave comments, blank lines, unknown sections and the file's line endings as they
// were. Lookups go through an index by lower-case name, so listing a section of many thousand
// keys and reading each of them stays linear.
#include "platform/system/IniFile.h"

#include "platform/system/FileSystem.h"
#include "platform/system/Log.h"

#include <algorithm>
#include <sys/stat.h>

namespace vantor {

namespace {

// A carriage return that does not end a line (a file's last line, a doubled "\r\r\n") counts
// as a blank, so a line means the same whether or not a line ending follows it.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Strips blanks from both ends, including a stray carriage return. A string of blanks only comes
// back empty.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Only ASCII A to Z are folded; every other byte is kept as it is, so names differing in the case
// of non-ASCII letters stay distinct.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A written value must stay on its line, and must not turn the file into one that reads as
// binary (and so as empty) next time.
std::string OneLine(std::string value) {
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    // A NUL is dropped rather than replaced, because Parse treats any NUL in the file as binary
    // and would then read the whole file as empty.
    value.erase(std::remove(value.begin(), value.end(), '\0'), value.end());
    return value;
}

// "[Name]", optionally followed by blanks or a comment, opens a section; so does "[Name" without
// its bracket. A line with more after the bracket ("[1]sea.jpg=caption") is a key: picture
// names may start with a bracket.
bool IsSectionHeader(const std::string& trimmed) {
    // "[Photos] ; note" leaves ";note" after the bracket and is a header. "[1]sea.jpg=caption"
    // leaves "sea.jpg=caption" and is a key.
    if (trimmed.empty() || trimmed[0] != '[') return false;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos) return true;
    const std::string rest = Trim(trimmed.substr(close + 1));
    return rest.empty() || rest[0] == ';';
}

// Returns -1 for anything but a hex digit, which makes TryStrToInt reject the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// A missing file, an empty name or a folder fails the read but reads as empty and writable. A
// regular file that exists yet could not be read is marked unreadable.
TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {
    std::string data;
    if (ReadWholeFile(fileName_, data)) {
        Parse(data);
    } else {
        struct stat st;
        unreadable_ =
            !fileName_.empty() && ::stat(fileName_.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
        Reindex();
    }
}

// The empty name makes the constructor's read fail without marking anything unreadable. Parse then
// decides unreadable_ from the text alone.
TIniFile TIniFile::FromText(std::string fileName, const std::string& text) {
    TIniFile ini("");
    ini.fileName_ = std::move(fileName);
    ini.Parse(text);
    return ini;
}

void TIniFile::Parse(const std::string& data) {
    lines_.clear();
    // With a NUL, lines_ stays empty, so every read falls to its default and UpdateFile refuses to
    // write.
    unreadable_ = data.find('\0') != std::string::npos;
    if (!unreadable_) {
        size_t pos = 0;
        // For example, "a\r\nb" splits into ("a", "\r\n") and ("b", ""). "a\n" gives a single
        // line, and empty data gives none.
        while (pos < data.size()) {
            const size_t nl = data.find('\n', pos);
            Line line;
            if (nl == std::string::npos) {
                line.text = data.substr(pos);
                pos = data.size();
            } else {
                line.text = data.substr(pos, nl - pos);
                line.eol = "\n";
                pos = nl + 1;
                // Only a carriage return just before the line feed belongs to the ending. A lone
                // carriage return stays in the text, where Trim treats it as blank.
                if (!line.text.empty() && line.text.back() == '\r') {
                    line.text.pop_back();
                    line.eol = "\r\n";
                }
            }
            lines_.push_back(std::move(line));
        }
    }
    Reindex();
}

void TIniFile::Reindex() {
    sections_.clear();
    Section* current = nullptr;
    // Lines before the first header are skipped. A repeated header reuses the same map entry, so
    // its keys join the earlier part and lastLine moves to the later part.
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::string t = Trim(lines_[i].text);
        if (t.empty()) continue;
        if (IsSectionHeader(t)) {
            const size_t close = t.find(']');
            const std::string name =
                Trim(close == std::string::npos ? t.substr(1) : t.substr(1, close - 1));
            current = &sections_[Lower(name)];
            current->headers.push_back(i);
            current->lastLine = i;
            continue;
        }
        if (!current) continue;
        // Comment lines also move lastLine, so a key appended to the section lands after the
        // section's trailing comments.
        current->lastLine = i;
        if (t[0] == ';') continue;
        Key key{i, {}, false, {}};
        const size_t eq = t.find('=');
        if (eq == std::string::npos) {
            key.name = t;
        } else {
            key.name = Trim(t.substr(0, eq));
            key.hasValue = true;
            key.value = Trim(t.substr(eq + 1));
        }
        // A line such as "=x" has no name and is not indexed.
        if (key.name.empty()) continue;
        // emplace keeps the first index on a duplicate name, so reads and writes reach the first
        // occurrence, while keys still holds every occurrence.
        current->firstKey.emplace(Lower(key.name), current->keys.size());
        current->keys.push_back(std::move(key));
    }
}

const TIniFile::Key* TIniFile::FindKey(const std::string& section, const std::string& key) const {
    const auto s = sections_.find(Lower(Trim(section)));
    if (s == sections_.end()) return nullptr;
    const auto k = s->second.firstKey.find(Lower(Trim(key)));
    return k == s->second.firstKey.end() ? nullptr : &s->second.keys[k->second];
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const Key* k = FindKey(section, key);
    if (!k || !k->hasValue) return def;
    // The stored value stays whole; only the returned copy is cut. This lets WriteString compare
    // full values.
    return k->value.substr(0, MaxValueLength);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                              int32_t def) const {
    int32_t value;
    const std::string text = ReadString(section, key, "");
    // "12abc" and "1.5" fail and are logged. An empty or missing value falls back to def without a
    // log line.
    if (TryStrToInt(text, value)) return value;
    if (!text.empty())
        TLog::Write("settings: " + fileName_ + ": [" + section + "] " + key + "=" + text +
                    " is not a number; the default " + std::to_string(def) + " is used");
    return def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
    // "2" reads as true. "yes" is not a number, so def is returned.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

// Takes the first ending found in the file. An empty file, or one line without an ending, gets
// "\n".
std::string TIniFile::DefaultEol() const {
    for (const Line& line : lines_)
        if (!line.eol.empty()) return line.eol;
    return "\n";
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& rawValue) {
    // Values are stored trimmed after Reindex, so the new value is trimmed too. Without this, the
    // equality test below could never match a padded value.
    const std::string value = Trim(OneLine(rawValue));
    const std::string eol = DefaultEol();
    if (const Key* k = FindKey(section, key)) {
        Line& line = lines_[k->line];
        if (k->hasValue) {
            if (k->value == value) return;
            // The '=' exists because hasValue came from one. The name and the blanks after '=' are
            // kept, and everything after them is replaced: "Delay = 5 ; x" becomes "Delay = 7".
            size_t start = line.text.find('=') + 1;
            while (start < line.text.size() && IsBlank(line.text[start])) ++start;
            line.text = line.text.substr(0, start) + value;
        } else {
            // A bare name such as "Shuffle" becomes "Shuffle=value".
            line.text += "=" + value;
        }
        modified_ = true;
        // Reindex is needed because keys and line numbers change; k must not be used after it.
        Reindex();
        return;
    }
    const auto s = sections_.find(Lower(Trim(section)));
    if (s != sections_.end()) {
        // The previous last line gets an ending first, so the inserted line does not run into it.
        const size_t after = s->second.lastLine;
        if (lines_[after].eol.empty()) lines_[after].eol = eol;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1,
                      Line{Trim(key) + "=" + value, eol});
    } else {
        // An unknown section is appended at the end of the file, header and key together.
        if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol;
        lines_.push_back(Line{"[" + Trim(section) + "]", eol});
        lines_.push_back(Line{Trim(key) + "=" + value, eol});
    }
    modified_ = true;
    Reindex();
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> names;
    const auto s = sections_.find(Lower(Trim(section)));
    if (s == sections_.end()) return names;
    // The count starts at 1 for the list terminator. Names "A" and "BC" bring it to 1+2+3=6. The
    // loop stops at the first name that does not fit, so later, shorter names are not listed
    // either.
    size_t used = 1;  // the terminator that ends the list
    for (const Key& k : s->second.keys) {
        if (used + k.name.size() + 1 > KeyListBufferSize) break;
        used += k.name.size() + 1;
        names.push_back(k.name);
    }
    return names;
}

bool TIniFile::SectionExists(const std::string& section) const {
    return sections_.count(Lower(Trim(section))) != 0;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
    // Because the check goes through the listing, a key beyond the buffer counts as absent here
    // even though ReadString finds it.
    const std::string wanted = Lower(key);
    for (const std::string& name : ReadSection(section))
        if (Lower(name) == wanted) return true;
    return false;
}

std::string TIniFile::Text() const {
    std::string text;
    for (const Line& line : lines_) text += line.text + line.eol;
    return text;
}

bool TIniFile::UpdateFile(std::string* error) {
    // When nothing changed, nothing is written and the call succeeds.
    if (!modified_) return true;
    if (unreadable_) {
        if (error) *error = fileName_ + " could not be read as text; it is left as it is";
        return false;
    }
    if (!WriteFileAtomically(fileName_, Text(), error)) return false;
    modified_ = false;
    return true;
}

bool TIniFile::SaveAs(const std::string& fileName, std::string* error) {
    if (fileName == fileName_) {
        modified_ = true;  // written even when nothing changed; an unreadable file is refused
        return UpdateFile(error);
    }
    if (!WriteFileAtomically(fileName, Text(), error)) return false;
    fileName_ = fileName;
    modified_ = false;
    // The new file holds the in-memory text, which is never binary, so from then on it may be
    // updated.
    unreadable_ = false;
    return true;
}

bool TIniFile::TryStrToInt(const std::string& text, int32_t& value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    // The sign comes before any hex prefix: "-$10" gives -16.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is rejected.
    if (i >= text.size()) return false;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d =
            hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0) return false;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        // Checking after every digit keeps magnitude far below the 64-bit limit.
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    if (hex) {
        const uint32_t bits = static_cast<uint32_t>(magnitude);
        // Hex wraps to 32 bits: "$FFFFFFFF" becomes 0xFFFFFFFF, which is -1. "-$1" becomes 0u-1,
        // which is also -1.
        value = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }
    // "-2147483648" is accepted and "2147483648" is rejected.
    if (negative ? magnitude > 2147483648ull : magnitude > 2147483647ull) return false;
    // Negating in 64 bits lets a magnitude of 2147483648 become INT32_MIN without overflowing.
    value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                     : static_cast<int32_t>(magnitude);
    return true;
}

}  // namespace vantor
