// vantorscreen: the program entry. The long options come first (--help, --version and a wrong
// option end here, before anything else happens). Before any window exists it keeps the program
// to one running instance, reads the run mode from the screen-saver host's command line and runs
// the start-up sequence; then RunMainWindow (MainWindow.cpp) serves the run mode, and after a show
// the window that had the focus before gets it back. The instance guard is never released: it ends
// with the process. Hack mode (--root, --window-id) overrides the switch: the show goes into the
// window it names, and a bad window number ends here with one line and exit code 1.
#include "app/MainWindow.h"
#include "core/CommandLineOptions.h"
#include "core/HackTarget.h"
#include "core/RunMode.h"
#include "core/StartUp.h"
#include "platform/system/Desktop.h"
#include "platform/system/InstanceLock.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace vantor;
    const TCommandLineOptions options =
        ReadCommandLineOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.Error.empty()) {
        std::fprintf(stderr, "vantorscreen: %s\n", options.Error.c_str());
        return 2;
    }
    if (options.Help) {
        std::fputs(CommandLineUsage("vantorscreen").c_str(), stdout);
        return 0;
    }
    if (options.Version) {
        std::printf("vantorscreen %s\n", VANTOR_VERSION);
        return 0;
    }

    THackTarget hack;
    if (options.IsHack()) {
        hack = ResolveHackTarget(options, std::getenv("XSCREENSAVER_WINDOW"));
        if (!hack.Error.empty()) {
            std::fprintf(stderr, "vantorscreen: %s\n", hack.Error.c_str());
            return 1;
        }
    }

    // The daemon starts one hack per monitor: those all run, and the guard only says which one
    // plays the music.
    static TInstanceLock guard(InstanceGuardName);
    const bool first = guard.Acquire();
    if (!first && !options.IsHack()) return 0;

    ParseCommandLine(options.Rest);
    if (options.IsHack()) EnterHackMode(hack.RootWindow ? 0 : hack.Window, first);
    StartUp(options.Overrides);
    const int code = RunMainWindow(argc, argv);
    if (RunMode == rmShow && ReturnWindow != 0) SetForegroundWindow(ReturnWindow);
    return code;
}
