// File-name helpers. Paths use "/" as folder delimiter and a folder ends with "/"; folders are
// joined to names by plain concatenation, as the settings file's values expect.
#pragma once

#include <string>

namespace vantor {

// The running program's folder, with a trailing "/".
std::string ExeFolder();

// The part after the last "/" (the whole text when there is none).
std::string ExtractFileName(const std::string& path);
// The part up to and including the last "/" ("" when there is none).
std::string ExtractFilePath(const std::string& path);
// The extension of the file name with its dot ("" when the name has none).
std::string ExtractFileExt(const std::string& path);
// The file name without folder and without its extension: Sea.Waves.scr gives Sea.Waves, and
// my.scrapbook.scr gives my.scrapbook. A name without extension stays whole.
std::string ExtractBaseName(const std::string& path);

// The long display name of a file. There are no short names here: the path comes back as is.
std::string LongFileName(const std::string& path);

// A path is absolute when it starts with "/"; a value holding ":" (a drive or an address)
// also counts as absolute.
bool IsAbsoluteOrQualified(const std::string& path);

}  // namespace vantor
