// The pointer display counter: visibility changes only when the counter crosses zero.
#include "show/PointerCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantor;

TEST(PointerCounter, VisibilityFollowsTheCounterAcrossZero) {
    std::vector<bool> applied;
    TPointerCounter::Reset();
    TPointerCounter::SetApply([&](bool visible) { applied.push_back(visible); });

    EXPECT_EQ(TPointerCounter::ShowCursor(false), -1);  // show starts: hidden
    EXPECT_FALSE(TPointerCounter::Visible());
    EXPECT_EQ(TPointerCounter::ShowCursor(true), 0);    // close attempt shows it
    EXPECT_EQ(TPointerCounter::ShowCursor(false), -1);  // and hides it again
    EXPECT_EQ(TPointerCounter::ShowCursor(true), 0);    // close: shown
    EXPECT_EQ(TPointerCounter::ShowCursor(true), 1);    // an extra show keeps it visible
    EXPECT_TRUE(TPointerCounter::Visible());
    EXPECT_EQ(applied, (std::vector<bool>{false, true, false, true}));
    TPointerCounter::Reset();
}

TEST(PointerCounter, ResetUndoesAHiddenPointer) {
    std::vector<bool> applied;
    TPointerCounter::Reset();
    TPointerCounter::SetApply([&](bool visible) { applied.push_back(visible); });
    TPointerCounter::ShowCursor(false);
    TPointerCounter::ShowCursor(false);
    TPointerCounter::Reset();
    EXPECT_EQ(TPointerCounter::Counter(), 0);
    EXPECT_EQ(applied, (std::vector<bool>{false, true}));
}
