// JSON text for the commands that print JSON (settings, prepare, bench). File names on this system
// are bytes, not necessarily UTF-8, so one escaper decides for all of them how a stray byte is
// written and every line they print stays valid JSON.
#pragma once

#include <string>

namespace vantorfx {

// A quoted JSON string of a byte string: valid UTF-8 passes through, control characters and any
// other byte are written as \u escapes (a stray byte read as Latin-1).
std::string JsonString(const std::string& s);

}  // namespace vantorfx
