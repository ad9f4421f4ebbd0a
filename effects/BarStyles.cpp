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

struct TBarArgs {
    bool doubled;  // extents 2X, 2Y instead of X, Y
    int hkind;
    int vkind;
    bool snap;
};

// Styles 60..99 (entries of other styles are unused).
TBarArgs BarArgs(int style) {
    switch (style) {
        case 60:
            return {true, 1, 0, true};
        case 61:
            return {true, 2, 0, true};
        case 62:
            return {true, 4, 0, true};
        case 63:
            return {true, 5, 0, true};
        case 64:
            return {false, 3, 0, false};
        case 71:
            return {true, 0, 1, true};
        case 72:
            return {true, 0, 2, true};
        case 73:
            return {true, 0, 4, true};
        case 74:
            return {true, 0, 5, true};
        case 75:
            return {false, 0, 3, false};
        case 86:
            return {true, 1, 1, true};
        case 87:
            return {true, 1, 2, true};
        case 88:
            return {true, 2, 1, true};
        case 89:
            return {true, 2, 2, true};
        case 90:
            return {true, 4, 4, true};
        case 91:
            return {true, 4, 5, true};
        case 92:
            return {true, 5, 4, true};
        case 93:
            return {true, 5, 5, true};
        case 94:
            return {false, 1, 3, true};
        case 95:
            return {false, 2, 3, true};
        case 96:
            return {false, 3, 1, true};
        case 97:
            return {false, 3, 2, true};
        case 98:
            return {false, 3, 3, false};
        default:
            return {false, 0, 0, false};
    }
}

}  // namespace

TRegion BarsRegion(int hx, int vy, int W, int vkind, int hkind, int S, int H) {
    TRectCollector rects({0, 0, W, H});
    AddBars(hx, W, H, hkind, S, [&](int a0, int b0, int a1, int b1) { rects.Add(a0, b0, a1, b1); });
    AddBars(vy, H, W, vkind, S, [&](int a0, int b0, int a1, int b1) { rects.Add(b0, a0, b1, a1); });
    return rects.Build();
}

bool IsBarStyle(int style) {
    return (style >= 60 && style <= 64) || (style >= 71 && style <= 75) ||
           (style >= 86 && style <= 99);
}

TRegion BarStyleRegion(int style, const FrameGeometry& g) {
    if (style == 99) {
        // Only where a bar from the bottom-right builder crosses one from the top-left builder.
        const TRegion a = BarsRegion(2 * g.X, 2 * g.Y, g.W, 1, 1, g.S, g.H);
        const TRegion b = BarsRegion(2 * g.X, 2 * g.Y, g.W, 2, 2, g.S, g.H);
        return a.Intersect(b);
    }
    const TBarArgs a = BarArgs(style);
    const int k = a.doubled ? 2 : 1;
    return BarsRegion(k * g.X, k * g.Y, g.W, a.vkind, a.hkind, a.snap ? g.S : 0, g.H);
}

}  // namespace vantor
