// TIdleBlanking: keeps the X session's own idle blanking away while a show runs. It opens a
// connection of its own to the display and asks the server to suspend its screen saver
// (XScreenSaverSuspend). The server ties the suspension to that connection, so it ends with
// Resume, and also when the process dies without resuming: a crashed show never leaves the
// session unable to blank.
#pragma once

namespace vantor {

class TIdleBlanking {
  public:
    // Suspends idle blanking; false when there is no display or the server lacks the extension.
    // A second call while suspended does nothing.
    static bool Suspend();
    // Lets idle blanking work again.
    static void Resume();
    static bool Suspended();
};

}  // namespace vantor
