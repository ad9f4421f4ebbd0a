// TIniFile: a profile (INI) file held in memory, read the way the system's profile services
// read it and written back so that only the lines it changes differ.
//
// The file's lines are kept exactly as read (with their own line endings); an index of sections
// and keys is rebuilt from them after every write. Section and key names compare without regard
// to case (ASCII); sections that share a name are read as one. A line is a section header when
// it holds only "[Name]" (and maybe a comment), so keys may start with "[". A value is cut at 2,047
// characters. Writes change the text in memory; UpdateFile puts it on disk atomically, so a
// save that fails leaves the old file whole. A missing, unreadable or binary file (one holding
// a NUL byte, such as a UTF-16 text) reads as empty; an unreadable or binary one is never
// overwritten, since its content would be lost.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantor {

class TIniFile {
  public:
    // Longest value returned by ReadString; longer values are cut.
    static constexpr size_t MaxValueLength = 2047;
    // Size of the buffer through which key names are listed, each name taking its length plus
    // one terminator byte and the list one more: names that do not fit whole are not listed.
    static constexpr size_t KeyListBufferSize = 16384;

    explicit TIniFile(std::string fileName);

    // Builds the file from text instead of reading it (for tools and tests); nothing is read.
    static TIniFile FromText(std::string fileName, const std::string& text);

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const;
    // Decimal, or hexadecimal after "0x" or "$"; `def` when missing or not a number.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t def) const;
    // Read as an integer: 0 is false, any other number true; `def` when missing or not a number.
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int32_t value);
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // The key names of a section in file order, as written in the file, through the listing
    // buffer. Duplicate keys are listed as often as they stand.
    std::vector<std::string> ReadSection(const std::string& section) const;
    bool SectionExists(const std::string& section) const;
    // True when the listed names of the section hold the key (without regard to case).
    bool ValueExists(const std::string& section, const std::string& key) const;

    // The whole text as it would be written.
    std::string Text() const;
    bool Modified() const { return modified_; }
    // True when the file exists but could not be read, or is binary: it reads as empty and
    // UpdateFile refuses to replace it.
    bool Unreadable() const { return unreadable_; }
    // Writes the text to the file atomically when it was changed. False (and `error` set when
    // given) when the write failed; the file on disk is then unchanged.
    bool UpdateFile(std::string* error = nullptr);
    // Writes the whole text atomically to `fileName`, changed or not, and from then on stands
    // for that file. An unreadable file is not replaced by itself; written elsewhere, it stays.
    bool SaveAs(const std::string& fileName, std::string* error = nullptr);

    // Parses an integer the way values are read: optional leading blanks, an optional sign,
    // decimal digits, or hexadecimal digits after "0x", "0X" or "$". Decimal values must fit in
    // 32 bits signed; hexadecimal ones in 32 bits (and wrap, so "$FFFFFFFF" is -1).
    static bool TryStrToInt(const std::string& text, int32_t& value);

  private:
    struct Line {
        std::string text;  // without its line ending
        std::string eol;   // "\n", "\r\n" or "" (last line without one)
    };
    struct Key {
        size_t line;
        std::string name;
        bool hasValue;
        std::string value;  // trimmed, uncut
    };
    struct Section {
        std::vector<size_t> headers;  // lines of every header of this name
        size_t lastLine = 0;          // last non-blank line of the last part with this name
        std::vector<Key> keys;
        std::unordered_map<std::string, size_t> firstKey;  // lower-case name -> index in keys
    };

    void Parse(const std::string& data);
    void Reindex();
    const Key* FindKey(const std::string& section, const std::string& key) const;
    std::string DefaultEol() const;

    std::string fileName_;
    std::vector<Line> lines_;
    std::unordered_map<std::string, Section> sections_;  // by lower-case name
    bool modified_ = false;
    bool unreadable_ = false;
};

}  // namespace vantor
