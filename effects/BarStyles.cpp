// Bars are collected as clipped rectangles and merged once; a frame has at most a few hundred.
// Row and column bars share one routine, the column case being the row case with the axes
// swapped.
#include "effects/BarStyles.h"

#include "effects/RectCollector.h"

namespace vantor {

namespace {

// Adds the bars along one axis. `extent` is the length reached, `length` the side the bars run
// along (W for row bars), `across` the side they are stacked on (H for row bars). add(a0, b0,
// a1, b1) receives a rectangle in (along, across) coordinates.
template <class AddFn>
void AddBars(int extent, int length, int across, int kind, int snap, AddFn add) {
    if (kind == bkNone) return;
    const bool second = extent > length;
    for (int i = second ? 5 : 0; i < across + 5; i += 10) {
        if (second) {
            add(0, i - 5, length, i);  // the completed even bar
            if (kind == bkFromEnd || kind == bkStartThenEnd)
                add(2 * length - extent, i, length, i + 5);
            else if (kind == bkFromStart || kind == bkEndThenStart)
                add(0, i, extent - length, i + 5);
            continue;
        }
        if (extent + snap > length) extent = length;
        switch (kind) {
            case bkFromEnd:
            case bkEndThenStart:
                add(length - extent, i, length, i + 5);
                break;
            case bkFromStart:
            case bkStartThenEnd:
                add(0, i, extent, i + 5);
                break;
            case bkBothWays:
                add(length - extent, i, length, i + 5);
                add(0, i + 5, extent, i + 10);
                break;
            default:
                break;
        }
    }
}

}  // namespace

TRegion BarsRegion(int hx, int vy, int W, int vkind, int hkind, int S, int H) {
    TRectCollector rects({0, 0, W, H});
    AddBars(hx, W, H, hkind, S, [&](int a0, int b0, int a1, int b1) { rects.Add(a0, b0, a1, b1); });
    AddBars(vy, H, W, vkind, S, [&](int a0, int b0, int a1, int b1) { rects.Add(b0, a0, b1, a1); });
    return rects.Build();
}

TRegion BarStyleRegion(const TBarArgs& a, const FrameGeometry& g) {
    const int k = (a.Flags & bfDoubled) ? 2 : 1;
    const int S = (a.Flags & bfSnap) ? g.S : 0;
    TRegion bars = BarsRegion(k * g.X, k * g.Y, g.W, a.Columns, a.Rows, S, g.H);
    if (a.Flags & bfCrossed) {
        const int rows = a.Rows == bkNone ? bkNone : bkFromStart;
        const int columns = a.Columns == bkNone ? bkNone : bkFromStart;
        bars = bars.Intersect(BarsRegion(k * g.X, k * g.Y, g.W, columns, rows, S, g.H));
    }
    return bars;
}

}  // namespace vantor
