// Opening an address with the desktop's default handler (the browser for a web address, the mail
// program for a "mailto:" one). Addresses come from the settings file, which anyone can edit, so
// only web and mail addresses are passed on: a file path, a "file:" address or a program name is
// never opened. The desktop's URL handler (QDesktopServices, which asks xdg-open or the portal)
// gets the address as one argument; no shell sees it.
#pragma once

#include <string>

namespace vantor {

// True for an "http://", "https://" or "mailto:" address (scheme compared without regard to
// case) with something after the scheme and no control characters in it.
bool IsShellAddress(const std::string& address);

// Hands a shell address to the desktop's URL handler; anything else is not opened. True when
// the handler was asked; whether a program then opened it is not known here.
bool ShellOpen(const std::string& address);

}  // namespace vantor
