// vantorscreen: the program entry. Before any window exists it keeps the program to one running
// instance, reads the run mode from the screen-saver host's command line and runs the start-up
// sequence; then RunMainWindow (MainWindow.cpp) serves the run mode, and after a show the
// window that had the focus before gets it back. The instance guard is never released: it ends
// with the process.
#include "app/MainWindow.h"
#include "core/RunMode.h"
#include "core/StartUp.h"
#include "platform/system/Desktop.h"
#include "platform/system/InstanceLock.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    using namespace vantor;
    static TInstanceLock guard(InstanceGuardName);
    if (!guard.Acquire()) return 0;

    ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    StartUp();
    RunMainWindow(argc, argv);
    if (RunMode == rmShow && ReturnWindow != 0) SetForegroundWindow(ReturnWindow);
    return 0;
}
