// One sequence for the saver and for the tool that shows what the saver would load, so the two
// can never disagree.
#include "core/StartUp.h"

#include "core/SaverSetting.h"
#include "core/SettingsFile.h"
#include "platform/system/FileSystem.h"
#include "platform/system/Random.h"

namespace vantor {

const char* const InstanceGuardName = "quorvantscreensaverimage";

void StartUp(const TSettingOverrides& overrides) {
    StartUp(ProgramFileName(), overrides);
}

void StartUp(const std::string& programFile, std::vector<TDroppedItem>* dropped) {
    StartUp(programFile, TSettingOverrides(), dropped);
}

void StartUp(const std::string& programFile, const TSettingOverrides& overrides,
             std::vector<TDroppedItem>* dropped) {
    Randomize();
    LocateSettings(programFile, overrides.SettingsFile);
    LoadSettings();
    LoadMediaList("Pictures", Settings.PictureList, dropped);
    LoadMediaList("Music", Settings.MusicList, dropped);
    ApplyOverrides(overrides, dropped);
    ShuffleMediaLists();
}

}  // namespace vantor
