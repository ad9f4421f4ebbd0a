// TFrameChanges: the part of the picture that a transition frame changes against the frame
// before it. Every frame is composed from scratch out of OldBitmap and NewBitmap, but the screen
// already shows the previous frame, so only pixels whose value differs need to be composed into
// the paint buffer and sent to the X server.
//
// A frame is described by where it shows the new picture in its own place (inPlace: a region
// style's region, a reveal's rectangle) and where it may show anything else (other: scaled,
// moved or mirrored pieces). Everywhere else it shows the old picture. Two frames can differ
// only in (inPlace xor previous inPlace) + other + previous other, whatever the style does in
// between. The first frame of a transition is compared with nothing and changes everything.
//
// The changed area goes to invalidation as rows of tiles rather than as the exact region: a
// frame of bars or speckles has thousands of small rectangles, and each rectangle costs a
// request to the X server, while a tile row costs one.
#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/Region.h"

#include <vector>

namespace vantor {

class TFrameChanges {
  public:
    // The next frame is compared with nothing (a new transition, or a frame whose drawing is
    // not described): it changes the whole picture.
    void Forget() { known_ = false; }

    // Records the frame just composed on the picture rectangle picture and returns the
    // rectangles that changed since the previous frame: y-x sorted, disjoint, in bands.
    std::vector<TRect> Next(const TRect& picture, TRegion inPlace, TRegion other);

    // The rectangles of tiles (tile x tile pixels, within bounds) that region touches, joined
    // along each tile row; coarser tiles when that gives too many rectangles.
    static std::vector<TRect> Tiles(const TRegion& region, const TRect& bounds);

  private:
    bool known_ = false;
    TRect picture_{};
    TRegion inPlace_;
    TRegion other_;
};

}  // namespace vantor
