// Tiles are marked per tile row from the region's rectangles, then each row's marked runs become
// one rectangle each, and a row with the same runs as the band above joins that band; bands are
// emitted top to bottom, so the result is banded as a region is.
#include "effects/FrameChanges.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vantor {

namespace {

constexpr int FirstTile = 32;
constexpr size_t MaxRects = 512;

std::vector<TRect> TilesOf(const TRegion& region, const TRect& bounds, int tile) {
    std::vector<TRect> out;
    const int cols = (bounds.Width() + tile - 1) / tile;
    const int rows = (bounds.Height() + tile - 1) / tile;
    std::vector<uint8_t> marked(size_t(cols) * size_t(rows), 0);
    region.ForEachRect([&](const TRect& rect) {
        const TRect r = rect.Intersect(bounds);
        if (r.IsEmpty()) return;
        const int c0 = (r.Left - bounds.Left) / tile, c1 = (r.Right - 1 - bounds.Left) / tile;
        const int r0 = (r.Top - bounds.Top) / tile, r1 = (r.Bottom - 1 - bounds.Top) / tile;
        for (int y = r0; y <= r1; ++y)
            std::fill_n(marked.begin() + std::ptrdiff_t(y) * cols + c0, c1 - c0 + 1, uint8_t(1));
    });
    // Rows whose runs match the row above extend that band instead of starting a new one.
    size_t bandStart = 0;
    for (int y = 0; y < rows; ++y) {
        const uint8_t* row = marked.data() + size_t(y) * size_t(cols);
        const int top = bounds.Top + y * tile, bottom = std::min(top + tile, bounds.Bottom);
        const size_t rowStart = out.size();
        for (int x = 0; x < cols;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cols && row[x]) ++x;
            out.push_back({bounds.Left + start * tile, top,
                           std::min(bounds.Left + x * tile, bounds.Right), bottom});
        }
        const size_t count = out.size() - rowStart, above = rowStart - bandStart;
        bool same = y > 0 && count == above && count > 0 && out[bandStart].Bottom == top;
        for (size_t i = 0; same && i < count; ++i)
            same = out[bandStart + i].Left == out[rowStart + i].Left &&
                   out[bandStart + i].Right == out[rowStart + i].Right;
        if (same) {
            for (size_t i = 0; i < count; ++i) out[bandStart + i].Bottom = bottom;
            out.resize(rowStart);
        } else {
            bandStart = rowStart;
        }
    }
    return out;
}

}  // namespace

std::vector<TRect> TFrameChanges::Tiles(const TRegion& region, const TRect& bounds) {
    if (region.IsEmpty() || bounds.IsEmpty()) return {};
    for (int tile = FirstTile;; tile *= 2) {
        std::vector<TRect> rects = TilesOf(region, bounds, tile);
        if (rects.size() <= MaxRects || tile >= std::max(bounds.Width(), bounds.Height()))
            return rects;
    }
}

std::vector<TRect> TFrameChanges::Next(const TRect& picture, TRegion inPlace, TRegion other) {
    const TRegion bounds = TRegion::FromRect(picture);
    inPlace = inPlace.Intersect(bounds);
    other = other.Intersect(bounds);
    std::vector<TRect> changed;
    if (!known_ || picture != picture_) {
        if (!picture.IsEmpty()) changed.push_back(picture);
    } else {
        changed = Tiles(inPlace.Xor(inPlace_).Union(other).Union(other_), picture);
    }
    known_ = true;
    picture_ = picture;
    inPlace_ = std::move(inPlace);
    other_ = std::move(other);
    return changed;
}

}  // namespace vantor
