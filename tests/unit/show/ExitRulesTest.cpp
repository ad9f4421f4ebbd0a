// The exit-rule table: one row per setting combination and event kind.
#include "show/ExitRules.h"

#include <gtest/gtest.h>

using namespace vantor;

namespace {

constexpr TExitDecision kIgnore{TExitAction::Ignore, false};
constexpr TExitDecision kClose{TExitAction::TryToClose, false};
constexpr TExitDecision kCloseHandled{TExitAction::TryToClose, true};
constexpr TExitDecision kCount{TExitAction::CountMove, false};
constexpr TExitDecision kSwallow{TExitAction::Ignore, true};

// Each row is one call to Decide; the name is printed when a row fails, and escape is only set on
// a KeyDown row, where it marks the Esc key.
struct Row {
    const char* name;
    TExitSettings settings;
    TInputKind kind;
    bool escape;
    TExitDecision expected;
};

// MouseMove, MousePress, KeyboardPress, ShowCursor, OnlyEscKeyExit
constexpr TExitSettings kDefaults{false, true, true, false, false};
// kMoveOn differs from kDefaults only in MouseMove, and kEscOnly only adds OnlyEscKeyExit to it,
// so the rows with these settings isolate the effect of that one field.
constexpr TExitSettings kMoveOn{true, true, true, false, false};
constexpr TExitSettings kEscOnly{true, true, true, false, true};
constexpr TExitSettings kCursor{true, true, false, true, false};
constexpr TExitSettings kNothing{false, false, false, false, false};
constexpr TExitSettings kMouseOnly{true, true, false, false, false};

// Rows worth noting: with ShowCursor clicks are ignored but any key closes even with KeyboardPress
// off, and with no exit condition at all a key still closes.
const Row kRows[] = {
    {"defaults: key closes", kDefaults, TInputKind::KeyDown, false, kClose},
    {"defaults: left click closes, handled", kDefaults, TInputKind::LeftButtonDown, false,
     kCloseHandled},
    {"defaults: right click closes, handled", kDefaults, TInputKind::RightButtonDown, false,
     kCloseHandled},
    {"defaults: move ignored", kDefaults, TInputKind::MouseMove, false, kIgnore},
    {"defaults: middle button never", kDefaults, TInputKind::MiddleButtonDown, false, kIgnore},
    {"defaults: button up, wheel", kDefaults, TInputKind::Other, false, kIgnore},
    {"screen-saver request swallowed", kDefaults, TInputKind::ScreenSaverRequest, false, kSwallow},
    {"move on: move counts down", kMoveOn, TInputKind::MouseMove, false, kCount},
    {"esc only: Esc closes", kEscOnly, TInputKind::KeyDown, true, kClose},
    {"esc only: other key ignored", kEscOnly, TInputKind::KeyDown, false, kIgnore},
    {"esc only: click ignored", kEscOnly, TInputKind::LeftButtonDown, false, kIgnore},
    {"esc only: move ignored", kEscOnly, TInputKind::MouseMove, false, kIgnore},
    {"cursor: any key closes without KeyboardPress", kCursor, TInputKind::KeyDown, false, kClose},
    {"cursor: click ignored", kCursor, TInputKind::RightButtonDown, false, kIgnore},
    {"cursor: move ignored", kCursor, TInputKind::MouseMove, false, kIgnore},
    {"no exit condition: a key still closes", kNothing, TInputKind::KeyDown, false, kClose},
    {"no exit condition: click ignored", kNothing, TInputKind::LeftButtonDown, false, kIgnore},
    {"mouse exits only: key ignored", kMouseOnly, TInputKind::KeyDown, false, kIgnore},
    {"mouse exits only: click closes", kMouseOnly, TInputKind::LeftButtonDown, false,
     kCloseHandled},
};

}  // namespace

// A new TExitRules per row keeps one row's move countdown from carrying into the next.
TEST(ExitRules, Table) {
    for (const Row& row : kRows) {
        TExitRules rules(row.settings);
        EXPECT_EQ(rules.Decide(row.kind, row.escape), row.expected) << row.name;
    }
}

TEST(ExitRules, NoExitConditionIgnoresShowCursor) {
    // ShowCursor alone still counts as no exit condition, while OnlyEscKeyExit alone counts as
    // one.
    EXPECT_TRUE(TExitRules(TExitSettings{false, false, false, true, false}).NoExitConditionSet());
    EXPECT_FALSE(TExitRules(TExitSettings{false, false, false, false, true}).NoExitConditionSet());
}

// Feed spends one tolerated move per call: six moves bring the countdown to zero, and the seventh
// move is judged TryToClose instead of CountMove.
TEST(ExitRules, SeventhMoveOfAPeriodCloses) {
    TExitRules rules(kMoveOn);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rules.Feed(TInputKind::MouseMove).Action, TExitAction::CountMove) << i;
    EXPECT_EQ(rules.MoveCountdown(), 0);
    EXPECT_EQ(rules.Feed(TInputKind::MouseMove).Action, TExitAction::TryToClose);

    // A new MouseTimer period tolerates six moves again.
    rules.ResetCountdown();
    for (int i = 0; i < 6; ++i) rules.Feed(TInputKind::MouseMove);
    // After six more moves the countdown is spent again, so the next move is judged to close, just
    // as in the first period.
    EXPECT_EQ(rules.Decide(TInputKind::MouseMove).Action, TExitAction::TryToClose);
}

TEST(ExitRules, IgnoredMovesDoNotCount) {
    TExitRules rules(kDefaults);
    // With MouseMove off, each move is Ignore, so twenty moves leave the countdown at its full
    // MovesPerPeriod.
    for (int i = 0; i < 20; ++i) rules.Feed(TInputKind::MouseMove);
    EXPECT_EQ(rules.MoveCountdown(), TExitRules::MovesPerPeriod);
}
