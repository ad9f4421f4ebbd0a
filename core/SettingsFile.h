// The settings file: where it lies, how it is read into `Settings`, and how the user-editable
// keys are written back. The file read is, the first that applies: the one named on the command
// line; the user's own `$XDG_CONFIG_HOME/vantorscreen/<base name>.002` when it exists; else
// `<program folder><base name>.002`. An installed program's folder is shared and read-only, so
// a save goes to the file read, except that settings from beside the program that cannot be
// written there (or were never written) are saved as the user's own file. `BaseFolder`, the
// builder's installation folder, comes from the per-user store or a default under /opt.
// These values are located once at start-up and read by every layer above.
#pragma once

#include "platform/system/IniFile.h"

#include <memory>
#include <string>

namespace vantor {

extern std::string ProgramFolder;     // the program file's folder, ending with "/"
extern std::string SaverBaseName;     // the program file's name without extension
extern std::string SettingsFileName;  // the file read (see above)
extern std::string BaseFolder;        // the builder's installation folder, ending with "/"
// The user's own settings file: UserConfigFolder() + "vantorscreen/" + SaverBaseName + ".002".
extern std::string PerUserSettingsFileName;
// Why SettingsFileName was chosen.
enum class TSettingsSource { CommandLine, PerUser, BesideProgram };
extern TSettingsSource SettingsSource;
// The open reader and writer of SettingsFileName; set by LocateSettings and kept to the end.
extern std::unique_ptr<TIniFile> SettingsStore;
// The music subsystem's "play MP3 through the media player" flag, copied from the
// MediaPlayerMp3 setting as soon as it is read.
extern bool UseMediaPlayerForMp3;

// Where the builder is installed when the per-user store does not say:
// installRoot + "Screensaver Pro/" when that folder exists, else installRoot + "Screensaver/".
std::string DefaultBaseFolder(const std::string& installRoot = "/opt/2vantor/");

// Locates everything for the running program file, or for the given one (which need not
// exist); empties the media lists and opens SettingsStore on the settings file. A non-empty
// `commandLineFile` is the file to read (a relative name is taken from the current folder).
void LocateSettings();
void LocateSettings(const std::string& programFile, const std::string& commandLineFile = "");

// Where SaveSettings writes: SettingsFileName, or PerUserSettingsFileName when the settings
// came from beside the program and that file is missing or cannot be replaced.
std::string SaveTargetFileName();

// One line on where the settings came from and why, saying when the file is missing.
std::string SettingsSourceText();

// Reads every key into Settings with its default. Needs LocateSettings.
void LoadSettings();

// Writes the user-editable keys of Settings in their fixed order and puts the file at
// SaveTargetFileName() in one atomic step, creating the per-user folder (mode 0700) when that
// is the target. False when it could not be written; the file is then as it was before.
bool SaveSettings(std::string* error = nullptr);

}  // namespace vantor
