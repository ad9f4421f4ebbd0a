// The settings file: where it lies, how it is read into `Settings`, and how the user-editable
// keys are written back. The file is `<program folder><base name>.002`; `BaseFolder`, the
// builder's installation folder, comes from the per-user store or a default under /opt.
// These values are located once at start-up and read by every layer above.
#pragma once

#include "platform/system/IniFile.h"

#include <memory>
#include <string>

namespace vantor {

extern std::string ProgramFolder;     // the program file's folder, ending with "/"
extern std::string SaverBaseName;     // the program file's name without extension
extern std::string SettingsFileName;  // ProgramFolder + SaverBaseName + ".002"
extern std::string BaseFolder;        // the builder's installation folder, ending with "/"
// The open reader and writer of SettingsFileName; set by LocateSettings and kept to the end.
extern std::unique_ptr<TIniFile> SettingsStore;
// The music subsystem's "play MP3 through the media player" flag, copied from the
// MediaPlayerMp3 setting as soon as it is read.
extern bool UseMediaPlayerForMp3;

// Where the builder is installed when the per-user store does not say:
// installRoot + "Screensaver Pro/" when that folder exists, else installRoot + "Screensaver/".
std::string DefaultBaseFolder(const std::string& installRoot = "/opt/2vantor/");

// Locates everything for the running program file, or for the given one (which need not
// exist); empties the media lists and opens SettingsStore on the settings file.
void LocateSettings();
void LocateSettings(const std::string& programFile);

// Reads every key into Settings with its default. Needs LocateSettings.
void LoadSettings();

// Writes the user-editable keys of Settings in their fixed order and puts the file on disk in
// one atomic step. False when it could not be written; the file is then as it was before.
bool SaveSettings(std::string* error = nullptr);

}  // namespace vantor
