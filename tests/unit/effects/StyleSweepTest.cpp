// Every style outside the rectangle family at every progress on tiny and thin pictures, where
// the divisions and repeat loops of the styles meet their edge cases (S = 0, extents of 0,
// periods of 0), and the same frame composed twice for every style that draws nothing at random.
// The styles swept come from the style table.
#include "StyleTestSupport.h"
#include "effects/CatalogueProcs.h"
#include "effects/DirectStyles.h"
#include "effects/RegionStyles.h"
#include "platform/system/Random.h"
#include "effects/StyleTable.h"

namespace vantor::test {
namespace {

// The styles that draw no rectangle pieces (those have their own tests).
std::vector<int> NonRectangleStyles() {
    return StylesWhere([](const TStyleRow& row) { return row.Route() != TStyleRoute::Rectangle; });
}

bool IsRandomStyle(int style) {
    return FindStyle(style)->Traits().Random;
}

TEST(StyleSweep, EveryStyleAtEveryProgressOnSmallPictures) {
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 50}, {50, 2}, {3, 7}};
    for (auto [w, h] : sizes) {
        TBitmap oldPic = CodedPicture(w, h, false), newPic = CodedPicture(w, h, true);
        for (int step : {1, 4, 46, 100})
            for (int style : NonRectangleStyles())
                for (int p = 0; p <= 100; ++p) {
                    const TBitmap frame = ComposeFrame(style, step, p, oldPic, newPic);
                    // The composer's own ends; in between, only that the frame completes.
                    if (p == 0) {
                        ASSERT_TRUE(SamePixels(frame, oldPic)) << style;
                    }
                    if (p == 100) {
                        ASSERT_TRUE(SamePixels(frame, newPic)) << style;
                    }
                }
    }
}

TEST(StyleSweep, PicturesWithoutAreaDrawNothingAndDoNotFault) {
    const std::pair<int, int> sizes[] = {{0, 0}, {0, 5}, {5, 0}};
    for (auto [w, h] : sizes) {
        TBitmap screen(w, h), newPic(w, h);
        for (int style : NonRectangleStyles())
            for (int p : {0, 1, 50, 99, 100}) {
                const FrameGeometry g = EffectExtents({0, 0, w, h}, 4, p);
                if (IsRegionStyle(style)) {
                    const auto region = BuildStyleRegion(style, g);
                    if (region) {
                        ASSERT_TRUE(region->Intersect(TRegion::FromRect({0, 0, w, h})).IsEmpty())
                            << style;
                    }
                } else if (IsDirectStyle(style)) {
                    DrawDirectStyle(style, g, screen, newPic);
                } else {
                    ASSERT_NE(CatalogueProc(style), nullptr) << style;
                    CatalogueProc(style)(screen, newPic, {0, 0, w, h}, 4, p);
                }
            }
    }
}

TEST(StyleSweep, EveryStyleIsServedByExactlyOneRoute) {
    for (int style : NonRectangleStyles()) {
        const int routes = int(IsRegionStyle(style)) + int(IsDirectStyle(style)) +
                           int(CatalogueProc(style) != nullptr);
        EXPECT_EQ(routes, 1) << style;
    }
    for (int style : {0, 1, 57, 151}) {
        EXPECT_FALSE(IsRegionStyle(style));
        EXPECT_FALSE(IsDirectStyle(style));
    }
}

TEST(StyleSweep, SameProgressComposesTheSameFrameWhateverCameBetween) {
    TBitmap oldPic = CodedPicture(53, 37, false), newPic = CodedPicture(53, 37, true);
    for (int style : NonRectangleStyles()) {
        if (IsRandomStyle(style)) continue;
        for (int p : {13, 50, 86}) {
            TBitmap screen(53, 37);
            TFrameComposer composer(screen, oldPic, newPic);
            composer.Style = style;
            composer.Step = 4;
            composer.Progress = p;
            composer.NewFrame();
            const TBitmap first = screen;
            composer.Progress = 100 - p / 2;
            composer.NewFrame();
            composer.Progress = p;
            composer.NewFrame();
            ASSERT_TRUE(SamePixels(first, screen)) << "style " << style << " progress " << p;
            if (p == 86) {
                EXPECT_FALSE(SamePixels(first, oldPic)) << "style " << style;
            }
        }
    }
}

}  // namespace
}  // namespace vantor::test
