// The run mode and the window arguments of the screen-saver host's command line:
//   (none)   1  settings dialog          /c   2  settings dialog
//   /p ID    4  preview inside window ID /a ID 5  change password, owned by window ID
//   anything else (/s, -s, /x, ...)  3  show
//   --root, --window-id ID           6  hack mode: the show inside another program's window
// Written once by ParseCommandLine, read by the windows of each mode.
#pragma once

#include "platform/system/Desktop.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor {

enum : int32_t {
    rmSettings = 1,
    rmSettingsC = 2,
    rmShow = 3,
    rmPreview = 4,
    rmPassword = 5,
    rmHack = 6,
};

extern int32_t RunMode;         // 1..5 as above
extern int32_t HostWindow;      // the window argument of /p and /a; 0 when absent or bad
extern TWindowId ReturnWindow;  // the foreground window when /c or a show started
extern TWindowId HackWindow;    // hack mode: the window to draw into; 0 for the root window
extern bool HackPlaysMusic;     // hack mode: this process holds the instance guard

// Reads the arguments after the program name. `foreground` gives the window in the foreground
// (ForegroundWindow unless a test passes its own).
void ParseCommandLine(const std::vector<std::string>& args,
                      TWindowId (*foreground)() = ForegroundWindow);

// Hack mode, whatever the switch said: the show goes into window (0: the root window), and the
// music plays only when playMusic (one process of several, one per monitor, plays it).
void EnterHackMode(TWindowId window, bool playMusic);

// Converts a window argument (decimal, or hexadecimal after "0x" or "$") into HostWindow;
// anything that does not convert gives 0.
void ReadHandleArgument(const std::string& arg);

// True when the preview shows one fixed picture: Build_UseStaticPreview is set and the picture
// Build_StaticImage can be found (the setting is rewritten to the path found).
bool UseStaticPreview();

}  // namespace vantor
