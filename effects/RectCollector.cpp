// The band split of TRectCollector: pieces are bucketed by band with a counting sort, so the
// cost grows with the number of pieces, not with the square of the rectangles alive at once.
// Bounds that are empty never get here (nothing is added to such a collector).
#include "effects/RectCollector.h"

#include <algorithm>
#include <cstddef>

namespace vantor {

TRegion TRectCollector::Build() const {
    if (rects_.empty()) return TRegion();
    // Every rectangle lies within the bounds, so the band edges are marked in a table indexed by
    // row and numbered by a running count, without sorting them.
    const int top = bounds_.Top, rows = bounds_.Height();
    std::vector<int> bandAt(size_t(rows) + 1, 0);
    for (const TRect& r : rects_) {
        bandAt[size_t(r.Top - top)] = 1;
        bandAt[size_t(r.Bottom - top)] = 1;
    }
    std::vector<int> edges;
    for (int y = 0; y <= rows; ++y)
        if (bandAt[size_t(y)]) {
            bandAt[size_t(y)] = int(edges.size());
            edges.push_back(y + top);
        }
    const size_t bands = edges.size() - 1;
    auto bandOf = [&](int y) { return size_t(bandAt[size_t(y - top)]); };

    // Rectangles spanning many bands (long strips across ragged ends) would split into a number
    // of pieces that grows with the square of their count; the region's own sweep serves those.
    size_t pieceCount = 0;
    for (const TRect& r : rects_) pieceCount += bandOf(r.Bottom) - bandOf(r.Top);
    if (pieceCount > 4 * rects_.size() + 1024) return TRegion::FromRects(rects_);

    // Pieces per band: count, then place (counting sort by band).
    std::vector<size_t> start(bands + 1, 0);
    for (const TRect& r : rects_)
        for (size_t b = bandOf(r.Top), e = bandOf(r.Bottom); b < e; ++b) ++start[b + 1];
    for (size_t b = 0; b < bands; ++b) start[b + 1] += start[b];
    std::vector<TRegion::Span> pieces(start[bands]);
    std::vector<size_t> fill(start.begin(), start.end() - 1);
    for (const TRect& r : rects_)
        for (size_t b = bandOf(r.Top), e = bandOf(r.Bottom); b < e; ++b)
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
