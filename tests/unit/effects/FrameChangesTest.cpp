// What a frame changed against the previous one: the first frame changes everything, a growing
// in-place area changes only its new part, pieces drawn elsewhere count in the frame that drew
// them and in the next, and the change is handed out as bands of tiles.
#include "effects/FrameChanges.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TRegion Rect(int l, int t, int r, int b) {
    return TRegion::FromRect({l, t, r, b});
}

TEST(FrameChanges, FramesChangeWhatDiffersFromThePreviousFrame) {
    const TRect picture{0, 0, 256, 128};
    TFrameChanges changes;
    // First frame: the whole picture, whatever it drew.
    EXPECT_EQ(changes.Next(picture, Rect(0, 0, 10, 128), {}), std::vector<TRect>{picture});
    // A reveal growing from 10 to 70 columns: tiles 0..95 wide (columns 10..69 rounded out).
    EXPECT_EQ(changes.Next(picture, Rect(0, 0, 70, 128), {}),
              (std::vector<TRect>{{0, 0, 96, 128}}));
    // Nothing new: nothing changes.
    EXPECT_TRUE(changes.Next(picture, Rect(0, 0, 70, 128), {}).empty());
    // A scaled piece elsewhere counts now and in the frame after it.
    EXPECT_EQ(changes.Next(picture, Rect(0, 0, 70, 128), Rect(200, 0, 210, 20)),
              (std::vector<TRect>{{192, 0, 224, 32}}));
    EXPECT_EQ(changes.Next(picture, Rect(0, 0, 70, 128), {}),
              (std::vector<TRect>{{192, 0, 224, 32}}));
    // Forget: the next frame is whole again; so is one on a picture of another size.
    changes.Forget();
    EXPECT_EQ(changes.Next(picture, {}, {}), std::vector<TRect>{picture});
    EXPECT_EQ(changes.Next({0, 0, 64, 64}, {}, {}), (std::vector<TRect>{{0, 0, 64, 64}}));
}

TEST(FrameChanges, TilesFormBandsAndCoarsenWhenThereAreTooMany) {
    const TRect bounds{0, 0, 100, 70};
    // Two columns of marks in rows 0-1, one in row 2: two bands, the last row cut at 70.
    const TRegion region = Rect(0, 0, 5, 60).Union(Rect(70, 0, 75, 60)).Union(Rect(0, 64, 5, 70));
    EXPECT_EQ(TFrameChanges::Tiles(region, bounds),
              (std::vector<TRect>{{0, 0, 32, 64}, {64, 0, 96, 64}, {0, 64, 32, 70}}));
    // A checkerboard of single pixels on every other tile would need too many rectangles at the
    // finest tiles; coarser tiles keep the count bounded.
    std::vector<TRect> dots;
    for (int y = 0; y < 2048; y += 64)
        for (int x = (y / 64) % 2 * 32; x < 4096; x += 64) dots.push_back({x, y, x + 1, y + 1});
    const auto tiles = TFrameChanges::Tiles(TRegion::FromRects(dots), {0, 0, 4096, 2048});
    EXPECT_LE(tiles.size(), 512u);
    EXPECT_FALSE(tiles.empty());
}

}  // namespace
}  // namespace vantor
