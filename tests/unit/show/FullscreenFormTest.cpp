// The full-screen window's application-wide filter on offscreen windows: each input event is
// judged once (at its native window, not again at the widget), button presses that close are
// kept from the widget, and closing puts the pointer back.
#include "show/FullscreenFormP.h"

#include "core/SaverSetting.h"
#include "show/PointerCounter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

// Counts the input events that reach a widget.
struct Counter : QObject {
    int presses = 0;
    int moves = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) ++presses;
        if (e->type() == QEvent::MouseMove) ++moves;
        return false;
    }
};

class FormFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = Settings;
        Settings = TSaverSetting{};
        TPointerCounter::Reset();
    }
    void TearDown() override {
        Settings = saved_;
        TPointerCounter::Reset();
    }
    static void Send(QWindow* w, QEvent::Type type, Qt::MouseButton button = Qt::NoButton) {
        QMouseEvent e(type, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static void Key(QWindow* w, int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    TSaverSetting saved_;
};

}  // namespace

TEST_F(FormFixture, EachMoveCountsOnceAndTheSeventhCloses) {
    Settings.MouseMove = true;
    TFullscreenForm form;
    form.PlaceWindow();
    form.show();
    ASSERT_TRUE(form.isVisible());
    EXPECT_FALSE(TPointerCounter::Visible());
    Counter counter;
    form.installEventFilter(&counter);
    for (int i = 1; i <= 6; ++i) {
        Send(form.windowHandle(), QEvent::MouseMove);
        EXPECT_EQ(form.ExitRules().MoveCountdown(), 6 - i);
    }
    EXPECT_EQ(counter.moves, 6);  // moves go on to the widget
    EXPECT_TRUE(form.isVisible());
    Send(form.windowHandle(), QEvent::MouseMove);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(TPointerCounter::Visible());
    EXPECT_EQ(form.ExitRules().MoveCountdown(), 6);
}

TEST_F(FormFixture, ClosingClickIsKeptFromTheWidgetMiddleClickIsNot) {
    TFullscreenForm form;
    form.PlaceWindow();
    form.show();
    Counter counter;
    form.installEventFilter(&counter);
    Send(form.windowHandle(), QEvent::MouseButtonPress, Qt::MiddleButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(counter.presses, 1);
    Send(form.windowHandle(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(counter.presses, 1);
}

// The password dialog is modal: what is typed or clicked while it is up is its own, and neither
// the keys at its window nor input at the show's window may end the show or count towards it.
TEST_F(FormFixture, InputIsNotTheShowsWhileAModalWindowIsUp) {
    Settings.MouseMove = true;
    Settings.KeyboardPress = true;
    TFullscreenForm form;
    form.PlaceWindow();
    form.show();
    QDialog dialog(&form);
    dialog.setModal(true);
    QTimer::singleShot(0, &dialog, [&] {
        Key(dialog.windowHandle(), Qt::Key_A);
        Send(form.windowHandle(), QEvent::MouseMove);
        Send(form.windowHandle(), QEvent::MouseButtonPress, Qt::LeftButton);
        Key(form.windowHandle(), Qt::Key_Space);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ExitRules().MoveCountdown(), 6);
        dialog.reject();
    });
    dialog.exec();
    Send(form.windowHandle(), QEvent::MouseButtonPress, Qt::LeftButton);  // the show's again
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormFixture, OnlyEscClosesWithOnlyEscKeyExit) {
    Settings.OnlyEscKeyExit = true;
    TFullscreenForm form;
    form.PlaceWindow();
    form.show();
    Key(form.windowHandle(), Qt::Key_A);
    Send(form.windowHandle(), QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(form.isVisible());
    Key(form.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormFixture, ShowCursorKeepsThePointerAndAnyKeyCloses) {
    Settings.ShowCursor = true;
    Settings.KeyboardPress = false;
    TFullscreenForm form;
    form.PlaceWindow();
    form.show();
    EXPECT_TRUE(TPointerCounter::Visible());
    Send(form.windowHandle(), QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    Key(form.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(TPointerCounter::Counter(), 2);  // one show per attempt and one per close
}
