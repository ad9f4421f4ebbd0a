// Only the letter after the switch sign counts, whatever the sign is; a first argument that is
// only a sign is read like any other letter, as a show.
#include "core/RunMode.h"

#include "core/MediaList.h"
#include "core/SaverSetting.h"
#include "core/StrUtils.h"

namespace vantor {

int32_t RunMode = rmSettings;
int32_t HostWindow = 0;
TWindowId ReturnWindow = 0;
TWindowId HackWindow = 0;
bool HackPlaysMusic = false;

void EnterHackMode(TWindowId window, bool playMusic) {
    RunMode = rmHack;
    HostWindow = 0;
    ReturnWindow = 0;
    HackWindow = window;
    HackPlaysMusic = playMusic;
}

void ReadHandleArgument(const std::string& arg) {
    HostWindow = StrToIntDef(arg, 0);
}

void ParseCommandLine(const std::vector<std::string>& args, TWindowId (*foreground)()) {
    RunMode = rmSettings;
    if (args.empty()) return;
    const std::string sw = UpperCase(args[0]).substr(args[0].empty() ? 0 : 1);
    const char letter = sw.empty() ? '\0' : sw[0];
    switch (letter) {
        case 'A':
        case 'P':
            if (args.size() >= 2) {
                RunMode = letter == 'A' ? rmPassword : rmPreview;
                ReadHandleArgument(args[1]);
            }
            break;
        case 'C':
            RunMode = rmSettingsC;
            ReturnWindow = foreground ? foreground() : 0;
            break;
        default:
            RunMode = rmShow;
            ReturnWindow = foreground ? foreground() : 0;
            break;
    }
}

bool UseStaticPreview() {
    return Settings.Build_UseStaticPreview && CheckMediaItem(Settings.Build_StaticImage);
}

}  // namespace vantor
