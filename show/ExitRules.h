// The exit rules of the show: which input ends it. The full-screen window's application-wide
// event filter reduces every input event to a TInputKind and asks Decide what to do; keeping the
// table here, free of any window, lets it be tested case by case.
//
// Rules, by event kind:
//   key down        OnlyEscKeyExit: Esc closes, other keys nothing. Otherwise a key closes when
//                   ShowCursor or KeyboardPress is set or no exit condition is set at all.
//   screen-saver    swallowed (marked handled), nothing else.
//   request
//   mouse move      ignored with ShowCursor, OnlyEscKeyExit or MouseMove clear; otherwise the
//                   first MoveCountdown moves of a MouseTimer period only count down, the next
//                   one closes.
//   left/right down ignored with ShowCursor, OnlyEscKeyExit or MousePress clear; otherwise close
//                   and mark handled.
//   anything else   nothing (middle button, button up, wheel, ...).
#pragma once

#include <cstdint>

namespace vantor {

enum class TInputKind : uint8_t {
    KeyDown,             // key down or system key down
    ScreenSaverRequest,  // the system's request to start a screen saver
    MouseMove,
    LeftButtonDown,
    RightButtonDown,
    MiddleButtonDown,
    Other,  // button up, wheel, other buttons, anything that is not input we act on
};

struct TExitSettings {
    bool MouseMove = false;
    bool MousePress = true;
    bool KeyboardPress = true;
    bool ShowCursor = false;
    bool OnlyEscKeyExit = false;
};

enum class TExitAction : uint8_t { Ignore, CountMove, TryToClose };

struct TExitDecision {
    TExitAction Action = TExitAction::Ignore;
    bool Handled = false;  // keep the event from its window
    friend bool operator==(const TExitDecision&, const TExitDecision&) = default;
};

class TExitRules {
  public:
    static constexpr int32_t MovesPerPeriod = 6;

    explicit TExitRules(const TExitSettings& settings = {}) : settings_(settings) {}

    const TExitSettings& Settings() const { return settings_; }
    void SetSettings(const TExitSettings& settings) { settings_ = settings; }

    // None of MouseMove, MousePress, KeyboardPress, OnlyEscKeyExit is set.
    bool NoExitConditionSet() const;

    // What an event of this kind asks for, given the current MoveCountdown. Esc tells whether a
    // key event is the Esc key. Does not change the countdown.
    TExitDecision Decide(TInputKind kind, bool escape = false) const;

    // Decide, and count a tolerated move down. The caller runs TryToClose when asked.
    TExitDecision Feed(TInputKind kind, bool escape = false);

    int32_t MoveCountdown() const { return moveCountdown_; }
    // MouseTimer period start, and after every attempt to close.
    void ResetCountdown() { moveCountdown_ = MovesPerPeriod; }

  private:
    TExitSettings settings_;
    int32_t moveCountdown_ = MovesPerPeriod;
};

}  // namespace vantor
