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

}  // namespace

TRegion ShredRegion(int hx, int vy, int W, int vkind, int hkind, int H) {
    TRectCollector rects({0, 0, W, H});
    AddStrips(hx, W, H, hkind, [&](int a0, int b0, int a1, int b1) { rects.Add(a0, b0, a1, b1); });
    AddStrips(vy, H, W, vkind, [&](int a0, int b0, int a1, int b1) { rects.Add(b0, a0, b1, a1); });
    return rects.Build();
}

TRegion ShredStyleRegion(const TShredArgs& a, const FrameGeometry& g) {
    return ShredRegion(g.X, g.Y, g.W, a.Columns, a.Rows, g.H);
}

}  // namespace vantor
