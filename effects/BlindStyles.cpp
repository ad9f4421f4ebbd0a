// Every pattern here is a set of intervals along one axis spanning the other axis whole, so the
// slats are collected as rectangles and merged once. A slat of no width is skipped, and an
// extent of 0 as the period adds nothing (its slats have no width either), so every repeat loop
// advances by at least one pixel.
#include "effects/BlindStyles.h"

#include "effects/FrameGeometry.h"
#include "effects/RectCollector.h"
#include "effects/RegionDraw.h"

namespace vantor {

int BlindPeriod(int side, int S) {
    const int p = S > 0 ? side / S : side;
    return p >= 1 ? p : side;
}

namespace {

// Intervals [start, start + width) at start = first, first + period, ... while start < side.
template <class AddFn>
void Forward(int first, int width, int period, int side, AddFn&& add) {
    if (period <= 0 || width <= 0) return;
    for (int a = first; a < side; a += period) add(a, a + width);
}

// Intervals [end - width, end) at end = last, last - period, ... while end >= 0.
template <class AddFn>
void Backward(int last, int width, int period, AddFn&& add) {
    if (period <= 0 || width <= 0) return;
    for (int b = last; b >= 0; b -= period) add(b - width, b);
}

// Centred stripes of thickness 2e on half(P) + k P, while the stripe's top (left) edge < side.
template <class AddFn>
void Stripes(int P, int p, int side, AddFn&& add) {
    const int e = (P * p) / 200;
    if (e <= 0) return;
    for (int c = Half(P); c - e < side; c += P) add(c - e, c + e);
}

enum class TAxis { Columns, Rows };

// Adds the interval [a0, a1) along the axis, spanning the picture across it.
struct TSlats {
    TSlats(TAxis axis, int W, int H) : axis(axis), W(W), H(H), rects({0, 0, W, H}) {}
    void operator()(int a0, int a1) {
        if (axis == TAxis::Columns)
            rects.Add(a0, 0, a1, H);
        else
            rects.Add(0, a0, W, a1);
    }
    TAxis axis;
    int W, H;
    TRectCollector rects;
};

void Finish(TBitmap& Screen, TBitmap& Picture, TSlats& slats) {
    if (!slats.rects.Empty()) DrawPictureThroughRegion(Screen, Picture, slats.rects.Build());
}

// The slats of the uneven blinds: the period is the extent itself.
void UnevenSlats(TSlats& s, const FrameGeometry& g, bool fromEnd) {
    const bool cols = s.axis == TAxis::Columns;
    const int extent = cols ? g.X : g.Y, side = cols ? g.W : g.H;
    const int width = (extent * g.Progress) / 100;
    if (fromEnd)
        Backward(side, width, extent, s);
    else
        Forward(0, width, extent, side, s);
}

void Blind(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress, TAxis axis) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (g.W <= 0 || g.H <= 0) return;
    TSlats s(axis, g.W, g.H);
    const int side = axis == TAxis::Columns ? g.W : g.H;
    const int P = BlindPeriod(side, g.S);
    Forward(0, (P * g.Progress) / 100, P, side, s);
    Finish(Screen, Picture, s);
}

void Uneven(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress, TAxis axis,
            bool fromEnd) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (g.W <= 0 || g.H <= 0) return;
    TSlats s(axis, g.W, g.H);
    UnevenSlats(s, g, fromEnd);
    Finish(Screen, Picture, s);
}

// Stripes across `stripeAxis` (rows for 145 and 146) with uneven slats along the other axis.
void StripesAndSlats(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress,
                     TAxis stripeAxis, bool fromEnd) {
    const FrameGeometry g = EffectExtents(R, Step, Progress);
    if (g.W <= 0 || g.H <= 0) return;
    TSlats stripes(stripeAxis, g.W, g.H);
    const int side = stripeAxis == TAxis::Rows ? g.H : g.W;
    Stripes(BlindPeriod(side, g.S), g.Progress, side, stripes);
    TSlats slats(stripeAxis == TAxis::Rows ? TAxis::Columns : TAxis::Rows, g.W, g.H);
    UnevenSlats(slats, g, fromEnd);
    slats.rects.Add(stripes.rects.Build());
    Finish(Screen, Picture, slats);
}

}  // namespace

void BlindVertically(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Blind(Screen, Picture, R, Step, Progress, TAxis::Columns);
}
void BlindHorizontally(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Blind(Screen, Picture, R, Step, Progress, TAxis::Rows);
}
void UnevenBlindLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Uneven(Screen, Picture, R, Step, Progress, TAxis::Columns, false);
}
void UnevenBlindRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Uneven(Screen, Picture, R, Step, Progress, TAxis::Columns, true);
}
void UnevenBlindTop(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Uneven(Screen, Picture, R, Step, Progress, TAxis::Rows, false);
}
void UnevenBlindBottom(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    Uneven(Screen, Picture, R, Step, Progress, TAxis::Rows, true);
}
void StripesLeft(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    StripesAndSlats(Screen, Picture, R, Step, Progress, TAxis::Rows, false);
}
void StripesRight(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    StripesAndSlats(Screen, Picture, R, Step, Progress, TAxis::Rows, true);
}
void StripesTop(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    StripesAndSlats(Screen, Picture, R, Step, Progress, TAxis::Columns, false);
}
void StripesBottom(TBitmap& Screen, TBitmap& Picture, const TRect& R, int Step, int Progress) {
    StripesAndSlats(Screen, Picture, R, Step, Progress, TAxis::Columns, true);
}

}  // namespace vantor
