// File-system services of the platform layer: existence tests, folder listing, whole-file
// reads and the atomic replacement of a file. Paths use "/" as folder delimiter; a folder path
// ends with "/". Everything reports failure by its result, never by an exception, because the
// saver treats a missing or unreadable file as empty and goes on.
#pragma once

#include <string>
#include <vector>

namespace vantor {

// True when a file that is not a folder exists at the path (symbolic links are followed).
bool FileExists(const std::string& path);

// True when a folder exists at the path.
bool DirectoryExists(const std::string& path);

// Names of the entries of a folder that are not folders, in the order the file system lists
// them; "." and ".." are left out, hidden (dot) files are included. Empty when unreadable.
std::vector<std::string> ListFiles(const std::string& folder);

// Reads a whole file into `data`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& data);

// Replaces the file at `path` with `data` so that a reader sees either the old or the new file,
// never a mixture: the data goes to a temporary file in the same folder, is synced, takes the
// old file's permissions and is renamed over the old one. A symbolic link is followed and its
// target replaced. On failure the old file is left as it was, the temporary file is removed,
// `error` says why, and the result is false.
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error);

// True when WriteFileAtomically could replace (or create) the file: its folder takes new files
// and an existing file is writable by this user.
bool CanReplaceFile(const std::string& path);

// Creates a folder and any missing parents, each new one with `mode` (the umask still applies).
// True when the folder exists afterwards; otherwise false and `error` says why (a parent that
// is a file, no permission).
bool CreateFolders(const std::string& path, unsigned mode, std::string* error);

// The user's configuration folder, ending with "/": $XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config/ (the home folder from the password database when HOME is unset).
std::string UserConfigFolder();

// The running program's file (from /proc/self/exe); empty when the system does not say.
std::string ProgramFileName();

}  // namespace vantor
