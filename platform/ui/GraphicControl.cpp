// Each parent widget gets one host object: an event filter that lets the parent paint itself
// first and then paints the controls it carries, each clipped to its bounds and to the paint
// event's region, so only invalidated areas reach the screen. The host also keeps the region
// invalidated since the last paint, which Update paints at once. A control without a parent
// keeps its own invalid rectangle and paints it (into nothing) on Update, so that its paint
// handler still runs and models built on it behave the same with and without a window. A parent
// that draws into another program's window (a guest) is never shown, so it is asked to paint
// directly instead of through Qt's update and repaint.
#include "platform/ui/GraphicControl.h"

#include "platform/ui/DirectPresenter.h"
#include "platform/ui/DirectWindow.h"
#include "platform/system/Log.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace vantor {

// One per parent widget, found again among the parent's children by SetParent; it is a child
// QObject of the parent, so it goes with the parent.
struct TGraphicControl::Host : QObject {
    explicit Host(QWidget* parent)
        : QObject(parent),
          widget(parent),
          parentOpaque(parent->testAttribute(Qt::WA_OpaquePaintEvent)) {
        widget->installEventFilter(this);
        // Mouse tracking makes moves arrive without a pressed button, which the hover tracking
        // below needs.
        widget->setMouseTracking(true);
    }

    // The parent skips its background fill while an opaque control covers all of it.
    void UpdateOpaque() {
        // Example: an 800x600 parent is covered by a visible opaque control with bounds
        // {0,0,800,600} or larger, but not by one with bounds {0,0,800,599}.
        bool covered = false;
        for (TGraphicControl* c : controls) {
            const TRect b = c->BoundsRect();
            if (c->Visible() && c->Opaque() && b.Left <= 0 && b.Top <= 0 &&
                b.Right >= widget->width() && b.Bottom >= widget->height())
                covered = true;
        }
        widget->setAttribute(Qt::WA_OpaquePaintEvent, covered || parentOpaque);
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != widget) return false;
        switch (event->type()) {
            case QEvent::Paint:
                return PaintEvent(static_cast<QPaintEvent*>(event));
            case QEvent::Resize:
                // Iterating over a copy keeps the loop valid when a handler adds or removes
                // controls.
                for (TGraphicControl* c : std::vector(controls))
                    if (c->Align() == TAlign::alClient)
                        c->ParentResized(widget->width(), widget->height());
                UpdateOpaque();
                // Returning false lets the widget handle the event as well.
                return false;
            case QEvent::MouseMove: {
                const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                for (TGraphicControl* c : std::vector(controls)) Hover(c, Inside(c, p));
                return false;
            }
            case QEvent::Leave:
                for (TGraphicControl* c : std::vector(controls)) Hover(c, false);
                return false;
            case QEvent::MouseButtonRelease: {
                const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                for (TGraphicControl* c : std::vector(controls))
                    if (c->Visible() && Inside(c, p)) c->Clicked();
                return false;
            }
            default:
                return false;
        }
    }

    bool PaintEvent(QPaintEvent* event) {
        // The send below passes through this filter again; returning false then lets the widget's
        // own paint handler run first.
        if (inParentPaint) return false;  // the nested send below: let the parent paint
        inParentPaint = true;
        QCoreApplication::sendEvent(widget, event);
        inParentPaint = false;
        // The painted region is no longer pending for Update.
        dirty -= event->region();
        auto* direct = dynamic_cast<TDirectWindow*>(widget);
        TDirectPresenter* presenter = direct ? direct->Presenter() : nullptr;
        std::optional<QPainter> painter;
        // With a presenter the widget has no paint engine, so no QPainter is opened and controls
        // draw through the presenter.
        if (!presenter) painter.emplace(widget);
        for (TGraphicControl* c : std::vector(controls)) {
            if (!c->Visible()) continue;
            const TRect b = c->BoundsRect();
            const QRegion area = event->region() & QRect(b.Left, b.Top, b.Width(), b.Height());
            if (area.isEmpty()) continue;
            const QRect box = area.boundingRect();
            std::vector<TRect> clientArea;
            // QRect's right() and bottom() are inclusive, hence the +1; the rectangles are then
            // shifted to control coordinates: a control at (100,50) and QRect(120,60,10,5) give
            // {20,10,30,15}.
            for (const QRect& r : area)
                clientArea.push_back(TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}.Offset(
                    -b.Left, -b.Top));
            TPaintContext context;
            if (presenter) {
                context.Presenter = presenter;
                context.Window = direct->TargetWindow();
                for (const QRect& r : area)
                    context.Area.push_back({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
            } else {
                context.Painter = &*painter;
                painter->save();
                painter->setClipRegion(area);
            }
            try {
                c->PaintFromParent(&context,
                                   TRect{box.left() - b.Left, box.top() - b.Top,
                                         box.right() + 1 - b.Left, box.bottom() + 1 - b.Top},
                                   std::move(clientArea));
            } catch (const std::exception& e) {
                // A failed paint leaves that area as it was; Qt's event loop must not unwind.
                TLog::Write(std::string("paint failed: ") + e.what());
            }
            if (painter) painter->restore();
        }
        // The server has read the controls' bitmaps before anyone may change them again.
        if (presenter) presenter->Finish();
        // The widget has already painted in the nested send above, so the event is consumed here.
        return true;
    }

    // The parent when it draws into another program's window, where Qt paints nothing itself.
    TDirectWindow* Guest() const {
        auto* direct = dynamic_cast<TDirectWindow*>(widget);
        return direct && direct->IsGuest() ? direct : nullptr;
    }

    static bool Inside(TGraphicControl* c, QPoint p) {
        const TRect b = c->BoundsRect();
        // Bounds are half-open: a point on Right or Bottom is outside.
        return p.x() >= b.Left && p.x() < b.Right && p.y() >= b.Top && p.y() < b.Bottom;
    }

    void Hover(TGraphicControl* c, bool inside) {
        const bool was = std::find(hovered.begin(), hovered.end(), c) != hovered.end();
        if (inside == was) return;
        if (inside) {
            hovered.push_back(c);
            c->MouseEntered();
        } else {
            // A control is in hovered at most once, since it is only added when it was not found.
            std::erase(hovered, c);
            c->MouseLeft();
        }
    }

    QWidget* widget;
    std::vector<TGraphicControl*> controls;
    std::vector<TGraphicControl*> hovered;
    QRegion dirty;
    bool parentOpaque;
    bool inParentPaint = false;
};

struct TGraphicControl::Link {
    // QPointer fields become null when the parent or host is destroyed.
    QPointer<QWidget> parent;
    QPointer<Host> host;
    // The union of invalidated areas in parent coordinates while there is no host.
    TRect headlessDirty{};
};

TGraphicControl::TGraphicControl(QWidget* parent) : link_(std::make_unique<Link>()) {
    SetParent(parent);
}

TGraphicControl::~TGraphicControl() {
    // Leaving the parent removes this control from its host, so the host holds no pointer to a
    // destroyed control.
    SetParent(nullptr);
}

QWidget* TGraphicControl::Parent() const {
    return link_->parent;
}

TGraphicControl::Host* TGraphicControl::host() const {
    return link_->host;
}

void TGraphicControl::SetParent(QWidget* parent) {
    if (Host* h = host()) {
        std::erase(h->controls, this);
        std::erase(h->hovered, this);
        h->UpdateOpaque();
        // The area the control covered is repainted without it.
        h->widget->update(QRect(Left(), Top(), Width(), Height()));
    }
    link_->parent = parent;
    link_->host = nullptr;
    if (!parent) return;
    Host* found = nullptr;
    for (QObject* child : parent->children())
        if (auto* h = dynamic_cast<Host*>(child)) found = h;
    if (!found) found = new Host(parent);
    found->controls.push_back(this);
    link_->host = found;
    if (align_ == TAlign::alClient) ParentResized(parent->width(), parent->height());
    found->UpdateOpaque();
    Invalidate();
}

void TGraphicControl::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0.
    const TRect next{left, top, left + std::max(width, 0), top + std::max(height, 0)};
    if (next == bounds_) return;
    // The old area is invalidated before the move and the new one after, so both are repainted.
    Invalidate();
    bounds_ = next;
    if (Host* h = host()) h->UpdateOpaque();
    Invalidate();
}

void TGraphicControl::SetOpaque(bool opaque) {
    opaque_ = opaque;
    if (Host* h = host()) h->UpdateOpaque();
}

void TGraphicControl::SetAlign(TAlign align) {
    align_ = align;
    if (align_ == TAlign::alClient && Parent())
        ParentResized(Parent()->width(), Parent()->height());
}

void TGraphicControl::ParentResized(int width, int height) {
    SetBounds(0, 0, width, height);
    WMSize();
}

void TGraphicControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Invalidate();
}

void TGraphicControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    // Hiding invalidates before the flag changes and showing after the opacity update, so the area
    // is marked once in either case.
    if (!visible) Invalidate();
    visible_ = visible;
    if (Host* h = host()) h->UpdateOpaque();
    if (visible) Invalidate();
}

void TGraphicControl::Invalidate() {
    InvalidateParentRect(bounds_);
}

void TGraphicControl::InvalidateParentRect(const TRect& rect) {
    // Rectangles are in parent coordinates and cut to the control's bounds; nothing outside them
    // is invalidated.
    const TRect r = rect.Intersect(bounds_);
    if (r.IsEmpty()) return;
    if (Host* h = host()) {
        const QRect q(r.Left, r.Top, r.Width(), r.Height());
        // The area is added to dirty as well, so a later Update can paint it at once.
        h->dirty += q;
        if (auto* guest = h->Guest())
            guest->RequestPaint(q);
        else
            h->widget->update(q);
        return;
    }
    TRect& d = link_->headlessDirty;
    // The pending area grows to the bounding box: {0,0,10,10} and {5,5,20,8} give {0,0,20,10}.
    d = d.IsEmpty() ? r
                    : TRect{std::min(d.Left, r.Left), std::min(d.Top, r.Top),
                            std::max(d.Right, r.Right), std::max(d.Bottom, r.Bottom)};
}

void TGraphicControl::InvalidateParentRects(const std::vector<TRect>& rects) {
    Host* h = host();
    if (!h) {
        // Without a host, each rectangle widens the headless box in turn.
        for (const TRect& r : rects) InvalidateParentRect(r);
        return;
    }
    std::vector<QRect> inside;
    inside.reserve(rects.size());
    for (const TRect& rect : rects) {
        const TRect r = rect.Intersect(bounds_);
        if (!r.IsEmpty()) inside.emplace_back(r.Left, r.Top, r.Width(), r.Height());
    }
    if (inside.empty()) return;
    QRegion region;
    // All rectangles go into one region and so into one update request.
    region.setRects(inside.data(), int(inside.size()));
    h->dirty += region;
    h->widget->update(region);
}

void TGraphicControl::Update() {
    if (Host* h = host()) {
        if (h->dirty.isEmpty()) return;
        // The region is copied and cleared before painting, so invalidations made during the paint
        // stay pending.
        const QRegion dirty = h->dirty;
        h->dirty = QRegion();
        if (auto* guest = h->Guest())
            guest->PaintNow(dirty);
        else
            h->widget->repaint(dirty);
        return;
    }
    const TRect d = link_->headlessDirty;
    link_->headlessDirty = {};
    // A hidden control drops its pending area without painting.
    if (d.IsEmpty() || !visible_) return;
    // The box is shifted to control coordinates; with no context the paint handler runs but draws
    // into nothing.
    PaintFromParent(nullptr, d.Offset(-Left(), -Top()));
}

void TGraphicControl::Refresh() {
    Invalidate();
    Update();
}

void TGraphicControl::PaintFromParent(const TPaintContext* context, const TRect& clip,
                                      std::vector<TRect> area) {
    // The context, clip and area are only valid for the duration of WMPaint, where PaintHandler
    // reads them; they are reset on both exits so no later paint sees them.
    pendingContext_ = context;
    pendingClip_ = clip;
    pendingArea_ = std::move(area);
    try {
        WMPaint();
    } catch (...) {
        pendingContext_ = nullptr;
        pendingClip_ = {};
        pendingArea_.clear();
        throw;
    }
    pendingContext_ = nullptr;
    pendingClip_ = {};
    pendingArea_.clear();
}

void TGraphicControl::PaintHandler() {
    // The canvas is bound with the control's offset in the parent and unbound even when Paint
    // throws.
    canvas_.Bind(pendingContext_, Left(), Top(), pendingClip_);
    try {
        Paint();
    } catch (...) {
        canvas_.Unbind();
        throw;
    }
    canvas_.Unbind();
}

}  // namespace vantor
