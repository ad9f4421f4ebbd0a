// Password and running flag (see SaverPassword.h).
#include "show/SaverPassword.h"

#include "platform/system/Registry.h"
#include "show/IdleBlanking.h"
#include "show/PointerCounter.h"

namespace vantor {

void SetScreenSaverRunning(bool ending, bool cursorFlag) {
    if (ending) {
        TIdleBlanking::Resume();
        if (cursorFlag) TPointerCounter::ShowCursor(true);
    } else {
        TIdleBlanking::Suspend();
        if (cursorFlag) TPointerCounter::ShowCursor(false);
    }
}

bool PasswordRequested() {
    try {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly("Control Panel\\desktop")) return false;
        if (!reg.ValueExists("ScreenSaveUsePassword")) return false;
        return reg.ReadInteger("ScreenSaveUsePassword", 0) != 0;
    } catch (...) {
        return false;
    }
}

bool VerifyScreenSaverPassword(uint64_t window, bool cursorFlag) {
    if (!PasswordRequested()) return true;
    if (cursorFlag) TPointerCounter::ShowCursor(true);
    // No password service on this platform yet: a missing service lets the show end.
    const bool result = true;
    if (cursorFlag) TPointerCounter::ShowCursor(false);
    return result;
}

int32_t ChangeScreenSaverPassword() {
    return -1;
}

}  // namespace vantor
