// Scanline fill by the nonzero-winding rule; see PolygonRasterizer.h. Edges are sorted by their
// first row and kept in an active list, so a polygon of many points over many rows costs the
// crossings it has, not points times rows.
#include "platform/graphics/PolygonRasterizer.h"

#include "platform/graphics/RegionBuilder.h"

#include <algorithm>
#include <climits>

namespace vantor {

namespace {

using Wide = __int128;

// Smallest integer >= n / d for d > 0, held to the int range.
inline int64_t CeilDiv(Wide n, Wide d) {
    const Wide q = n >= 0 ? (n + d - 1) / d : -((-n) / d);
    return int64_t(std::clamp<Wide>(q, INT_MIN, INT_MAX));
}

}  // namespace

TPolygonRasterizer::TPolygonRasterizer(const TPoint* points, int count) {
    edges_.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        TPoint p = points[i];
        TPoint q = points[(i + 1) % count];
        if (p.Y == q.Y) continue;  // horizontal edges cross no pixel centre
        int winding = 1;
        if (p.Y > q.Y) {
            std::swap(p, q);
            winding = -1;
        }
        edges_.push_back({p.Y, q.Y, p.X, p.Y, int64_t(q.X) - p.X, int64_t(q.Y) - p.Y, winding});
    }
    std::sort(edges_.begin(), edges_.end(),
              [](const Edge& a, const Edge& b) { return a.Y0 < b.Y0; });
}

TRegion TPolygonRasterizer::Rasterize() {
    TRegionBuilder out;
    if (edges_.empty()) return out.Finish();
    int yEnd = edges_.front().Y1;
    for (const Edge& e : edges_) yEnd = std::max(yEnd, e.Y1);

    struct Crossing {
        int64_t X;  // first pixel whose centre lies at or right of the crossing
        int Winding;
    };
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::vector<TRegion::Span> spans;
    size_t next = 0;
    int y = edges_.front().Y0;
    while (y < yEnd) {
        std::erase_if(active, [y](const Edge* e) { return e->Y1 <= y; });
        for (; next < edges_.size() && edges_[next].Y0 <= y; ++next)
            active.push_back(&edges_[next]);
        if (active.empty()) {
            if (next >= edges_.size()) break;
            y = edges_[next].Y0;
            continue;
        }
        crossings.clear();
        for (const Edge* e : active) {
            // Centre (x + 1/2, y + 1/2) is right of the edge's crossing at that height when
            // 2x + 1 >= 2*X0 + (2y + 1 - 2*Y0) * Dx / Dy.
            const Wide num = Wide(2 * int64_t(y) + 1 - 2 * e->Y0p) * e->Dx;
            const int64_t x = CeilDiv(Wide(2 * e->X0 - 1) * e->Dy + num, Wide(2) * e->Dy);
            crossings.push_back({x, e->Winding});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.X < b.X; });
        spans.clear();
        int wind = 0;
        for (size_t i = 0; i + 1 < crossings.size(); ++i) {
            wind += crossings[i].Winding;
            if (wind == 0) continue;
            const int64_t l = crossings[i].X;
            const int64_t r = crossings[i + 1].X;
            if (l >= r) continue;
            if (!spans.empty() && spans.back().Right >= l) {
                spans.back().Right = int(r);
            } else {
                spans.push_back({int(l), int(r)});
            }
        }
        out.AddBand(y, y + 1, spans);
        ++y;
    }
    return out.Finish();
}

}  // namespace vantor
