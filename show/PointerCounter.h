// TPointerCounter: the pointer's display counter. Showing raises it, hiding lowers it, and the
// pointer is visible while it is 0 or more, so nested hide/show pairs (the show hides the pointer,
// the close attempt shows it for the password check and hides it again) balance by themselves
// and an extra show at the end of the show simply leaves it one higher. Whenever visibility
// changes the counter applies it: by default over every window of the application (a blank
// override cursor), which is where the pointer stands during a show.
#pragma once

#include <functional>

namespace vantor {

class TPointerCounter {
  public:
    // Raises (show) or lowers (hide) the counter; returns the new value.
    static int ShowCursor(bool show);
    static int Counter();
    static bool Visible() { return Counter() >= 0; }

    // Replaces what a change of visibility does (tests); empty restores the default.
    static void SetApply(std::function<void(bool visible)> apply);
    // Back to 0 with the default action, undoing a hidden pointer.
    static void Reset();
};

}  // namespace vantor
