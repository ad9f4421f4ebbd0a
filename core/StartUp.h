// The start-up sequence that runs in every mode before any window exists: seed the random
// source, locate and read the settings file, build the picture and music lists, shuffle the
// pictures when asked.
#pragma once

#include "core/MediaList.h"
#include "core/SettingOverrides.h"

#include <string>
#include <vector>

namespace vantor {

// The guard against a second instance: its name, shared by every mode.
extern const char* const InstanceGuardName;

// The command line's overrides (its settings file among them) apply right after the file is
// read, before the pictures are shuffled.
void StartUp(const TSettingOverrides& overrides = {});

// The same sequence for the given program file (which need not exist); entries of "Pictures"
// and "Music" (or of the overriding paths) that were left out are recorded in `dropped` when it
// is given.
void StartUp(const std::string& programFile, std::vector<TDroppedItem>* dropped = nullptr);
void StartUp(const std::string& programFile, const TSettingOverrides& overrides,
             std::vector<TDroppedItem>* dropped = nullptr);

}  // namespace vantor
