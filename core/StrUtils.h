// Text helpers shared by the settings, the media lists and the layers above. Comparisons
// without regard to case fold ASCII letters only: the settings file is 8-bit text, and the
// names it holds are compared the same way whatever the locale.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

std::string UpperCase(std::string text);
std::string LowerCase(std::string text);
bool SameText(const std::string& a, const std::string& b);

// Zero-based position of `sub` in `text` compared without regard to case; npos when absent.
size_t ContainsText(const std::string& text, const std::string& sub);

// `text` with every character that occurs in `chars` removed.
std::string RemoveChars(const std::string& text, const std::string& chars);

// `text` with every occurrence of `from` replaced by `to`.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

bool StartsWith(const std::string& text, const std::string& prefix);
bool EndsWith(const std::string& text, const std::string& suffix);

// Integer conversion of the settings file and the command line: optional leading blanks, an
// optional sign, decimal digits, or hexadecimal after "0x" or "$".
bool TryStrToInt(const std::string& text, int32_t& value);
int32_t StrToIntDef(const std::string& text, int32_t def);

}  // namespace vantor
