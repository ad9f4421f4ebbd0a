// The band split of TRectCollector: pieces are bucketed by band with a counting sort, so the
// cost grows with the number of pieces, not with the square of the rectangles alive at once.
#include "effects/RectCollector.h"

#include <algorithm>
#include <cstddef>

namespace vantor {

TRegion TRectCollector::Build() const {
    if (rects_.empty()) return TRegion();
    std::vector<int> edges;
    edges.reserve(rects_.size() * 2);
    for (const TRect& r : rects_) {
        edges.push_back(r.Top);
        edges.push_back(r.Bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const size_t bands = edges.size() - 1;

    auto bandOf = [&](int y) {
        return size_t(std::lower_bound(edges.begin(), edges.end(), y) - edges.begin());
    };
    // Pieces per band: count, then place (counting sort by band).
    std::vector<size_t> start(bands + 1, 0);
    for (const TRect& r : rects_)
        for (size_t b = bandOf(r.Top); edges[b] < r.Bottom; ++b) ++start[b + 1];
    for (size_t b = 0; b < bands; ++b) start[b + 1] += start[b];
    std::vector<TRegion::Span> pieces(start[bands]);
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    for (const TRect& r : rects_)
        for (size_t b = bandOf(r.Top); edges[b] < r.Bottom; ++b)
            pieces[fill[b]++] = {r.Left, r.Right};

    std::vector<TRect> out;
    out.reserve(pieces.size());
    for (size_t b = 0; b < bands; ++b) {
        const auto first = pieces.begin() + std::ptrdiff_t(start[b]);
        const auto last = pieces.begin() + std::ptrdiff_t(start[b + 1]);
        if (first == last) continue;
        std::sort(first, last,
                  [](const TRegion::Span& p, const TRegion::Span& q) { return p.Left < q.Left; });
        int left = first->Left, right = first->Right;
        for (auto it = first + 1; it != last; ++it) {
            if (it->Left > right) {
                out.push_back({left, edges[b], right, edges[b + 1]});
                left = it->Left;
            }
            right = std::max(right, it->Right);
        }
        out.push_back({left, edges[b], right, edges[b + 1]});
    }
    return TRegion::FromRects(out);
}

}  // namespace vantor
