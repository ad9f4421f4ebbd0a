// The graphic-control base on a real (offscreen) widget: the control paints into its parent
// after the parent, at its bounds, and an invalidated area is the only thing a later paint
// brings to the screen.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/DirectWindow.h"
#include "platform/ui/GraphicControl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantor {
namespace {

// Fills its paint area with a colour through a 32-bit buffer, like the display control.
class SolidControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // TColor keeps red in the low byte: this default paints as QColor(255, 0, 0) in the tests, and
    // 0xFF0000 paints blue.
    TColor fill = 0x0000FF;
    // Counts Paint calls so a test can tell whether an Update painted at all.
    int paints = 0;
    // PaintRect() of the latest paint, in the control's own coordinates, as the invalidation test
    // checks.
    TRect lastArea{};

protected:
    void Paint() override {
        ++paints;
        lastArea = PaintRect();
        // The buffer spans the whole control, and drawing it at (0, 0) lands at the control's
        // top-left in the parent, as the bounds test shows.
        TBitmap buffer(Width(), Height(), TPixelFormat::pf32bit);
        buffer.Canvas().Brush.Color = fill;
        buffer.Canvas().FillRect(buffer.BoundsRect());
        Canvas().Draw(0, 0, buffer);
    }
};

// A parent that paints itself grey.
class GreyParent : public QWidget {
protected:
    // The parent fills itself first; the control's pixels must then land over this grey.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(90, 90, 90)); }
};

// Reads the window back as the screen holds it, unlike QWidget::grab(), which renders afresh; the
// image can be null, which the caller turns into a skip.
QImage Screen(QWidget& w) {
    return QGuiApplication::primaryScreen()->grabWindow(w.winId()).toImage();
}

class GraphicControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.resize(200, 150);
        parent.show();
        QApplication::processEvents();
    }
    GreyParent parent;
};

TEST_F(GraphicControlTest, PaintsOverItsParentAtItsBounds) {
    SolidControl control(&parent);
    // Left 20, top 10, width 100, height 60: the control covers x 20..119 and y 10..69, so the
    // pixels just past those edges stay grey.
    control.SetBounds(20, 10, 100, 60);
    control.Refresh();
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(19, 10), QColor(90, 90, 90));
    EXPECT_EQ(shot.pixelColor(20, 10), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(119, 69), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(120, 69), QColor(90, 90, 90));
}

TEST_F(GraphicControlTest, OnlyTheInvalidatedAreaReachesTheScreen) {
    SolidControl control(&parent);
    control.SetBounds(20, 10, 100, 60);
    control.Refresh();
    control.fill = 0xFF0000;  // blue from now on, but only (30, 20)-(50, 30) is invalidated
    control.InvalidateParentRect({30, 20, 50, 30});
    control.Update();
    // The parent area {30, 20, 50, 30} minus the control's origin (20, 10) gives {10, 10, 30, 20}
    // in control coordinates.
    EXPECT_EQ(control.lastArea, (TRect{10, 10, 30, 20}));
    const QImage shot = Screen(parent);
    if (shot.isNull()) GTEST_SKIP() << "this platform cannot read the window back";
    // Right and bottom edges are exclusive: x 30..49 and y 20..29 turn blue, while x 29 and x 50
    // keep the red of the first paint.
    EXPECT_EQ(shot.pixelColor(30, 20), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(49, 29), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(50, 29), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(29, 20), QColor(255, 0, 0));
}

// Where the window system cannot draw directly (here the offscreen platform), a direct window
// paints through Qt like any other.
TEST(DirectWindow, WithoutDirectDrawingControlsPaintThroughQt) {
    TDirectWindow window;
    window.resize(120, 80);
    // The offscreen platform refuses direct presentation, so no presenter exists and painting has
    // to go through Qt.
    EXPECT_FALSE(window.SetDirectPresentation(true));
    EXPECT_EQ(window.Presenter(), nullptr);
    SolidControl control(&window);
    control.SetAlign(TAlign::alClient);
    window.show();
    QApplication::processEvents();
    control.Refresh();
    EXPECT_GT(control.paints, 0);
    EXPECT_EQ(window.grab().toImage().pixelColor(60, 40), QColor(255, 0, 0));
}

TEST_F(GraphicControlTest, InvalidationOutsideTheControlIsIgnoredAndUpdateWithoutItPaintsNothing) {
    SolidControl control(&parent);
    control.SetBounds(20, 10, 100, 60);
    control.Refresh();
    const int before = control.paints;
    // This area lies right of x 119, outside the control, so nothing becomes pending and neither
    // Update paints.
    control.InvalidateParentRect({150, 100, 190, 140});
    control.Update();
    control.Update();
    EXPECT_EQ(control.paints, before);
}

TEST_F(GraphicControlTest, ClientAlignmentFollowsTheParent) {
    SolidControl control(&parent);
    control.SetAlign(TAlign::alClient);
    EXPECT_EQ(control.BoundsRect(), (TRect{0, 0, 200, 150}));
    parent.resize(260, 120);
    // The check follows processEvents so that the parent's resize has been delivered.
    QApplication::processEvents();
    EXPECT_EQ(control.BoundsRect(), (TRect{0, 0, 260, 120}));
}

TEST_F(GraphicControlTest, PointerCrossingAndClicksReachTheControlUnderIt) {
    SolidControl control(&parent);
    control.SetBounds(20, 10, 100, 60);
    std::vector<std::string> seen;
    control.OnMouseEnter = [&](TGraphicControl*) { seen.push_back("enter"); };
    control.OnMouseLeave = [&](TGraphicControl*) { seen.push_back("leave"); };
    control.OnClick = [&](TGraphicControl*) { seen.push_back("click"); };
    auto send = [&](QEvent::Type type, QPointF at) {
        QMouseEvent e(type, at, parent.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&parent, &e);
    };
    // (5, 5) is outside, (30, 20) enters, (40, 30) stays inside and adds nothing, the release
    // there clicks, (150, 100) leaves, and the release outside adds nothing.
    send(QEvent::MouseMove, {5, 5});
    send(QEvent::MouseMove, {30, 20});
    send(QEvent::MouseMove, {40, 30});
    send(QEvent::MouseButtonRelease, {40, 30});
    send(QEvent::MouseMove, {150, 100});
    send(QEvent::MouseButtonRelease, {150, 100});
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "click", "leave"}));
}

TEST_F(GraphicControlTest, AnOpaqueControlCoveringTheParentSparesItsBackground) {
    auto control = std::make_unique<SolidControl>(&parent);
    control->SetOpaque(true);
    control->SetBounds(0, 0, 100, 60);
    // At 100x60 the opaque control leaves most of the 200x150 parent showing, so the parent must
    // still paint its background.
    EXPECT_FALSE(parent.testAttribute(Qt::WA_OpaquePaintEvent));
    control->SetAlign(TAlign::alClient);
    // Only while the opaque control covers the whole parent may the parent skip erasing; hiding or
    // destroying the control takes that back.
    EXPECT_TRUE(parent.testAttribute(Qt::WA_OpaquePaintEvent));
    control->SetVisible(false);
    EXPECT_FALSE(parent.testAttribute(Qt::WA_OpaquePaintEvent));
    control->SetVisible(true);
    control.reset();
    EXPECT_FALSE(parent.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST_F(GraphicControlTest, ParentGoingFirstLeavesTheControlUsable) {
    auto* owner = new QWidget;
    SolidControl control(owner);
    control.SetBounds(0, 0, 10, 10);
    // Deleting the owner first detaches the control: Parent() reads null afterwards, and Refresh
    // still runs Paint.
    delete owner;
    EXPECT_EQ(control.Parent(), nullptr);
    control.Refresh();  // paints without a screen
    EXPECT_GE(control.paints, 1);
}

}  // namespace
}  // namespace vantor
