// Password and running flag (see SaverPassword.h).
#include "show/SaverPassword.h"

#include "platform/system/LoginCheck.h"
#include "platform/system/Registry.h"
#include "platform/system/IdleBlanking.h"
#include "platform/system/Log.h"
#include "show/PasswordDialog.h"
#include "show/PointerCounter.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

namespace vantor {

// Starts and ends the show's hold on the desktop and guards its ending with the login password.
// SetScreenSaverRunning suspends idle blanking and lowers the pointer counter when the show
// starts, and reverses both when it ends, so each start needs one matching end. ShowLocks and
// VerifyScreenSaverPassword both begin with PasswordRequested, and the check shows the pointer
// around its dialog and hides it again.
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
        // A missing key or value, like a read failure, counts as no password requested.
        if (!reg.OpenKeyReadOnly("Control Panel\\desktop")) return false;
        if (!reg.ValueExists("ScreenSaveUsePassword")) return false;
        return reg.ReadInteger("ScreenSaveUsePassword", 0) != 0;
    } catch (const std::exception& e) {
        TLog::Write(std::string("password setting not read: ") + e.what());
        return false;
    }
}

bool ShowLocks() {
    if (!PasswordRequested()) return false;
    if (TLoginCheck().Available()) return true;
    std::fprintf(stderr,
                 "vantorscreen: a password is required, but libpam cannot be loaded: the show "
                 "cannot lock and ends on input without a password\n");
    TLog::Write("lock: no libpam, the show cannot lock");
    return false;
}

bool VerifyScreenSaverPassword(uint64_t window, bool cursorFlag) {
    if (!PasswordRequested()) return true;
    // One dialog at a time: a check asked for while one runs is that dialog's to answer.
    static bool checking = false;
    // A nested call returns false, so the show keeps running while the open dialog decides.
    if (checking) return false;
    if (cursorFlag) TPointerCounter::ShowCursor(true);
    bool result = true;  // no libpam, no widgets or a failure on the way: the show may end
    try {
        const TLoginCheck check;
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) && check.Available()) {
            checking = true;
            TPasswordDialog dialog(QWidget::find(static_cast<WId>(window)), check);
            result = dialog.Run();
        }
    } catch (const std::exception& e) {
        TLog::Write(std::string("password check not run: ") + e.what());
        result = true;
    }
    // Cleared after the try, so an exception from the dialog cannot leave every later check
    // refused.
    checking = false;
    if (cursorFlag) TPointerCounter::ShowCursor(false);
    return result;
}

int32_t ChangeScreenSaverPassword() {
    return -1;
}

}  // namespace vantor
