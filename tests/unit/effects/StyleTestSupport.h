// Helpers shared by the transition-style tests: composing one frame through the real frame
// composer, and comparing a region with a per-pixel rule worked out by hand.
#pragma once

#include "CodedPictures.h"
#include "effects/FrameComposer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Region.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::test {

// One frame of `style` at `progress` from old to new; ScreenBitmap starts as a blank picture.
inline TBitmap ComposeFrame(int style, int step, int progress, TBitmap& oldPic, TBitmap& newPic) {
    TBitmap screen(newPic.Width(), newPic.Height());
    TFrameComposer composer(screen, oldPic, newPic);
    composer.Style = style;
    composer.Step = step;
    composer.Progress = progress;
    composer.NewFrame();
    return screen;
}

// Every pixel of the W x H picture is in the region exactly when inside(x, y) holds.
template <class Pred>
::testing::AssertionResult RegionIs(const TRegion& region, int W, int H, Pred inside) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (region.Contains(x, y) != bool(inside(x, y)))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is "
                       << (region.Contains(x, y) ? "in" : "not in") << " the region";
    return ::testing::AssertionSuccess();
}

// Every pixel of the frame is either new(x', y') or old(x', y') as expected(x, y) says.
template <class Expected>
::testing::AssertionResult FrameIs(const TBitmap& frame, Expected expected) {
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) {
            const TColor want = expected(x, y);
            if (frame.Pixel(x, y) != want)
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") shows " << Describe(frame.Pixel(x, y))
                       << ", expected " << Describe(want);
        }
    return ::testing::AssertionSuccess();
}

}  // namespace vantor::test
