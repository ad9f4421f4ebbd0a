// Strict reading of window numbers (see HackTarget.h): a mistyped id must be an error, not
// window 0 or a window that happens to share a prefix.
#include "core/HackTarget.h"

#include "core/CommandLineOptions.h"

#include <cstdint>

namespace vantor {

bool ParseWindowNumber(const std::string& text, TWindowId& window) {
    // "0x" alone is not hex: with start 0 the 'x' fails the digit test and the text is refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t start = hex ? 2 : 0;
    if (text.size() <= start) return false;
    uint64_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * (hex ? 16 : 10) + uint64_t(digit);
        // Checking after each digit keeps the uint64 from overflowing; "4294967296" is refused at
        // its last digit.
        if (value > UINT32_MAX) return false;
    }
    // "0", "000" and "0x0" are all refused.
    if (value == 0) return false;
    window = value;
    return true;
}

THackTarget ResolveHackTarget(const TCommandLineOptions& options, const char* xscreensaverWindow) {
    THackTarget target;
    std::string text = options.HackWindowText;
    std::string source = "--window-id";
    // An empty --window-id (as from "--window-id=") counts as none and falls through to
    // XSCREENSAVER_WINDOW.
    if (text.empty()) {
        if (!xscreensaverWindow || !*xscreensaverWindow) {
            target.RootWindow = true;
            return target;
        }
        text = xscreensaverWindow;
        source = "XSCREENSAVER_WINDOW";
    }
    // Error names where the text came from, the option or the environment.
    if (!ParseWindowNumber(text, target.Window))
        target.Error = source + " is not a window number: \"" + text + "\"";
    return target;
}

}  // namespace vantor
