// The exit-rule table (see ExitRules.h).
#include "show/ExitRules.h"

namespace vantor {

bool TExitRules::NoExitConditionSet() const {
    return !settings_.MouseMove && !settings_.MousePress && !settings_.KeyboardPress &&
           !settings_.OnlyEscKeyExit;
}

TExitDecision TExitRules::Decide(TInputKind kind, bool escape) const {
    const TExitSettings& s = settings_;
    switch (kind) {
        case TInputKind::KeyDown:
            // OnlyEscKeyExit outranks every other key setting: even with KeyboardPress set, a key
            // other than Esc is ignored, and no key event is ever marked handled.
            if (s.OnlyEscKeyExit)
                return {escape ? TExitAction::TryToClose : TExitAction::Ignore, false};
            // With ShowCursor set, the mouse rules below all ignore their events, and any key
            // closes.
            if (s.ShowCursor || s.KeyboardPress || NoExitConditionSet())
                return {TExitAction::TryToClose, false};
            return {};
        case TInputKind::ScreenSaverRequest:
            return {TExitAction::Ignore, true};
        case TInputKind::MouseMove:
            if (s.ShowCursor || s.OnlyEscKeyExit || !s.MouseMove) return {};
            // Through Feed, a countdown of 6 yields six CountMove answers; the seventh move, at
            // countdown 0, yields TryToClose.
            return {moveCountdown_ > 0 ? TExitAction::CountMove : TExitAction::TryToClose, false};
        case TInputKind::LeftButtonDown:
        case TInputKind::RightButtonDown:
            if (s.ShowCursor || s.OnlyEscKeyExit || !s.MousePress) return {};
            // Unlike key closes, a close by button press is marked handled, so the click is kept
            // from its window.
            return {TExitAction::TryToClose, true};
        case TInputKind::MiddleButtonDown:
        case TInputKind::Other:
            break;
    }
    return {};
}

TExitDecision TExitRules::Feed(TInputKind kind, bool escape) {
    const TExitDecision d = Decide(kind, escape);
    // Only a tolerated move counts down; the countdown is restored only by ResetCountdown.
    if (d.Action == TExitAction::CountMove) --moveCountdown_;
    return d;
}

}  // namespace vantor
