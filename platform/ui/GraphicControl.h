// TGraphicControl: a control without a window of its own. It occupies a rectangle of its parent
// widget and paints into the parent's paint context, after the parent has painted itself.
// Invalidating a part of it marks that part of the parent for repainting; Update paints the
// parent's invalid areas now, Refresh paints the whole control now. Every paint reaches the
// control through WMPaint and is clipped to what was invalidated. The header names no Qt type
// beyond a forward declaration, so the display layer builds without window-system headers;
// with no parent the control still works as a model (nothing reaches a screen).
#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "platform/ui/ControlCanvas.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vantor {

class TGraphicControl;

using TNotifyEvent = std::function<void(TGraphicControl* Sender)>;

enum class TAlign : uint8_t { alNone, alClient };

class TGraphicControl {
public:
    explicit TGraphicControl(QWidget* parent = nullptr);
    virtual ~TGraphicControl();
    TGraphicControl(const TGraphicControl&) = delete;
    TGraphicControl& operator=(const TGraphicControl&) = delete;

    QWidget* Parent() const;
    void SetParent(QWidget* parent);

    int Left() const { return bounds_.Left; }
    int Top() const { return bounds_.Top; }
    int Width() const { return bounds_.Width(); }
    int Height() const { return bounds_.Height(); }
    TRect BoundsRect() const { return bounds_; }
    // A plain change of bounds; the size message (WMSize) comes only from alignment.
    void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    TRect ClientRect() const { return {0, 0, Width(), Height()}; }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }

    TAlign Align() const { return align_; }
    // alClient makes the control fill its parent and follow the parent's size.
    void SetAlign(TAlign align);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // An opaque control paints every pixel of its bounds: a parent it covers completely need
    // not paint its background beneath it.
    bool Opaque() const { return opaque_; }
    void SetOpaque(bool opaque);

    // Asks for a repaint of the whole control.
    void Invalidate();
    // Marks rect (parent coordinates) of the parent for repainting, without erasing.
    void InvalidateParentRect(const TRect& rect);
    // The same for many rectangles at once (parent coordinates, y-x sorted and disjoint, as a
    // region's rectangles are): one change of the invalid area instead of one per rectangle.
    void InvalidateParentRects(const std::vector<TRect>& rects);
    // Makes the parent paint its invalid areas now.
    void Update();
    // Paints the whole control now (invalidate, then update).
    void Refresh();
    void Repaint() { Refresh(); }

    TControlCanvas& Canvas() { return canvas_; }
    // The area being painted, in client coordinates; valid while a paint runs.
    TRect PaintRect() const { return pendingClip_; }
    // The same area as disjoint rectangles (within PaintRect); empty when only PaintRect is known.
    const std::vector<TRect>& PaintArea() const { return pendingArea_; }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Used by the platform's paint handling: paints the part clip (client coordinates) of the
    // control onto the given paint context (nullptr: nowhere).
    void PaintFromParent(const TPaintContext* context, const TRect& clip,
                         std::vector<TRect> area = {});
    // Used by the platform when the pointer crosses the control's edge or clicks it.
    void MouseEntered() { CMMouseEnter(); }
    void MouseLeft() { CMMouseLeave(); }
    void Clicked() {
        if (OnClick) OnClick(this);
    }
    void ParentResized(int width, int height);

protected:
    // Draws the control; Canvas() is bound to the paint context while it runs.
    virtual void Paint() {}
    // The paint message: binds nothing itself, calls PaintHandler (override to filter).
    virtual void WMPaint() { PaintHandler(); }
    // The platform's own paint handling: runs Paint with the canvas bound.
    void PaintHandler();
    // The size message, after the control has been resized to follow its parent.
    virtual void WMSize() {}
    virtual void CMMouseEnter() {
        if (OnMouseEnter) OnMouseEnter(this);
    }
    virtual void CMMouseLeave() {
        if (OnMouseLeave) OnMouseLeave(this);
    }

private:
    struct Host;
    Host* host() const;

    TRect bounds_{0, 0, 0, 0};
    TAlign align_ = TAlign::alNone;
    TColor color_ = 0x00F0F0F0;
    bool visible_ = true;
    bool opaque_ = false;
    TControlCanvas canvas_;
    const TPaintContext* pendingContext_ = nullptr;
    TRect pendingClip_{};
    std::vector<TRect> pendingArea_;
    struct Link;
    std::unique_ptr<Link> link_;
};

}  // namespace vantor
