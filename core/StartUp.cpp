// One sequence for the saver and for the tool that shows what the saver would load, so the two
// can never disagree.
#include "core/StartUp.h"

#include "core/Random.h"
#include "core/SaverSetting.h"
#include "core/SettingsFile.h"
#include "platform/system/FileSystem.h"

namespace vantor {

const char* const InstanceGuardName = "quorvantscreensaverimage";

void StartUp() {
    StartUp(ProgramFileName());
}

void StartUp(const std::string& programFile, std::vector<TDroppedItem>* dropped) {
    Randomize();
    LocateSettings(programFile);
    LoadSettings();
    LoadMediaList("Pictures", Settings.PictureList, dropped);
    LoadMediaList("Music", Settings.MusicList, dropped);
    ShuffleMediaLists();
}

}  // namespace vantor
