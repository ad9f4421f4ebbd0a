// The order of the draws is part of the behaviour: a frame composed from a given generator state
// must come out the same every time, so each strip draws its two (or four) values in a fixed
// order and nothing else here touches the generator. Row and column strips share one routine
// with the axes swapped.
#include "effects/ShredStyles.h"

#include "effects/RectCollector.h"
#include "platform/system/Random.h"

namespace vantor {

namespace {

int Draw(int n) {
    return static_cast<int>(Rand(static_cast<uint32_t>(n < 0 ? 0 : n)));
}

// `length` is the side the strips run along, `across` the side they are stacked on; add(a0, b0,
// a1, b1) receives a rectangle in (along, across) coordinates.
template <class AddFn>
void AddStrips(int extent, int length, int across, int kind, AddFn add) {
    if (kind == skNone) return;
    const int J = extent < length ? length / 7 : 0;
    const int half = Half(length);
    const int overlap = across % 5;
    for (int i = 0; i < across; i += 5) {
        const int end = i + 5 + overlap;
        const int r1 = Draw(J);
        const int r2 = Draw(J);
        switch (kind) {
            case skFromEnd:
                add(length - extent + r1 - r2, i, length, end);
                break;
            case skFromStart:
                add(0, i, extent + r1 - r2, end);
                break;
            case skOut: {
                add(Half(length - extent + r1 - r2), i, half, end);
                const int r3 = Draw(J);
                const int r4 = Draw(J);
                add(half, i, Half(length + extent + r3 - r4), end);
                break;
            }
            case skIn: {
                add(length - Half(extent + r1 - r2), i, length, end);
                const int r3 = Draw(J);
                const int r4 = Draw(J);
                add(0, i, Half(extent + r3 - r4), end);
                break;
            }
            default:
                break;
        }
    }
}

struct TShredArgs {
    int hkind;
    int vkind;
};

TShredArgs ShredArgs(int style) {
    switch (style) {
        case 65:
            return {1, 0};
        case 66:
            return {2, 0};
        case 67:
            return {3, 0};
        case 68:
            return {4, 0};
        case 76:
            return {0, 1};
        case 77:
            return {0, 2};
        case 78:
            return {0, 3};
        case 79:
            return {0, 4};
        case 100:
            return {1, 1};
        case 101:
            return {1, 2};
        case 102:
            return {2, 1};
        case 103:
            return {2, 2};
        case 104:
            return {1, 3};
        case 105:
            return {2, 3};
        case 106:
            return {3, 1};
        case 107:
            return {3, 2};
        case 108:
            return {3, 3};
        case 109:
            return {4, 4};
        default:
            return {0, 0};
    }
}

}  // namespace

TRegion ShredRegion(int hx, int vy, int W, int vkind, int hkind, int H) {
    TRectCollector rects({0, 0, W, H});
    AddStrips(hx, W, H, hkind, [&](int a0, int b0, int a1, int b1) { rects.Add(a0, b0, a1, b1); });
    AddStrips(vy, H, W, vkind, [&](int a0, int b0, int a1, int b1) { rects.Add(b0, a0, b1, a1); });
    return rects.Build();
}

bool IsShredStyle(int style) {
    return (style >= 65 && style <= 68) || (style >= 76 && style <= 79) ||
           (style >= 100 && style <= 109);
}

TRegion ShredStyleRegion(int style, const FrameGeometry& g) {
    const TShredArgs a = ShredArgs(style);
    return ShredRegion(g.X, g.Y, g.W, a.vkind, a.hkind, g.H);
}

}  // namespace vantor
