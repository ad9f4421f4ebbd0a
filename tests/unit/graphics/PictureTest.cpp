// TPicture: change notification, copies, and drawing with a mask: flattening a picture with
// transparent parts onto a colour-filled bitmap gives those parts the colour.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

// Paints the whole bitmap with the canvas brush. Tests use it both for sources and for
// backgrounds, so any pixel a draw leaves alone keeps a known colour.
TBitmap Filled(int w, int h, TColor color) {
    TBitmap b(w, h);
    b.Canvas().Brush.Color = color;
    b.Canvas().FillRect(b.BoundsRect());
    return b;
}

// SetBitmap, assignment and Clear each fire OnChange exactly once, so the counter steps 1, 2, 3.
// The copy constructor does not carry the handler over.
TEST(PictureTest, EveryChangeFiresOnceAndCopiesKeepTheirOwnHandler) {
    TPicture picture;
    EXPECT_FALSE(picture.HasGraphic());
    EXPECT_TRUE(picture.Bitmap().Empty());
    int changes = 0;
    picture.OnChange = [&] { ++changes; };

    picture.SetBitmap(Filled(3, 2, RGB(1, 2, 3)));
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(picture.HasGraphic());
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);

    TPicture copy(picture);
    EXPECT_FALSE(copy.OnChange);
    EXPECT_EQ(copy.Bitmap().Pixel(2, 1), RGB(1, 2, 3));

    TPicture other;
    // A one-byte mask for a 1x1 bitmap, one byte per pixel. The assignment below must bring the
    // mask along, which is why Mask().size() is 1 afterwards.
    other.SetBitmap(Filled(1, 1, clWhite), {7});
    picture = other;  // Assign
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(picture.Width(), 1);
    ASSERT_EQ(picture.Mask().size(), 1u);
    EXPECT_EQ(copy.Width(), 3);  // the copy is not touched by the assignment

    picture.Clear();
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(picture.HasGraphic());
    EXPECT_TRUE(picture.Mask().empty());
}

TEST(PictureTest, MaskOfTheWrongSizeIsRefused) {
    TPicture picture;
    // Three mask bytes for four pixels must throw, and the picture must be left without a graphic
    // rather than half set.
    EXPECT_THROW(picture.SetBitmap(Filled(2, 2, clBlack), {255, 255, 255}), std::invalid_argument);
    EXPECT_FALSE(picture.HasGraphic());
}

TEST(PictureTest, GifTransparencyFlattensOntoTheControlColour) {
    TPicture picture;
    TGraphicLoader::LoadFile(picture, std::string(VANTOR_FIXTURES) + "/pictures/transparent.gif");
    const TColor control = RGB(0x12, 0x34, 0x56);
    TBitmap flat = Filled(picture.Width(), picture.Height(), control);
    picture.DrawOn(flat.Canvas(), 0, 0);
    // The loop expects a 4x3 fixture whose only transparent pixels are the corners (0,0) and
    // (3,2). Every other pixel is red.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool transparent = (x == 0 && y == 0) || (x == 3 && y == 2);
            EXPECT_EQ(flat.Pixel(x, y), transparent ? control : RGB(255, 0, 0)) << x << "," << y;
        }
}

TEST(PictureTest, PartialCoverageBlendsAndTheClipIsHonoured) {
    TPicture picture;
    // Coverage 0, 128 and 255 across a white row, drawn over black. The half-covered pixel comes
    // out as 255 * 128 / 255 = 128 in each channel.
    picture.SetBitmap(Filled(3, 1, RGB(255, 255, 255)), {0, 128, 255});
    TBitmap target = Filled(5, 2, RGB(0, 0, 0));
    picture.DrawOn(target.Canvas(), 1, 1);
    EXPECT_EQ(target.Pixel(1, 1), RGB(0, 0, 0));
    EXPECT_EQ(target.Pixel(2, 1), RGB(128, 128, 128));
    EXPECT_EQ(target.Pixel(3, 1), RGB(255, 255, 255));
    EXPECT_EQ(target.Pixel(3, 0), RGB(0, 0, 0));

    TBitmap clipped = Filled(5, 1, RGB(0, 0, 0));
    clipped.Canvas().SetClipRegion(TRegion::FromRect({0, 0, 2, 1}));
    // At x = -1 the zero-coverage column falls off the bitmap. The half column lands on x = 0 and
    // the full column on x = 1, both inside the clip.
    picture.DrawOn(clipped.Canvas(), -1, 0);  // also partly off the bitmap
    EXPECT_EQ(clipped.Pixel(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(clipped.Pixel(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(clipped.Pixel(2, 0), RGB(0, 0, 0));  // outside the clip
}

TEST(PictureTest, MaskedStretchRepeatsWholeRowsAndColumns) {
    TBitmap source(2, 1);
    source.SetPixel(0, 0, RGB(10, 20, 30));
    source.SetPixel(1, 0, RGB(200, 100, 50));
    TPicture picture;
    picture.SetBitmap(std::move(source), {0, 255});
    TBitmap target = Filled(6, 2, RGB(9, 9, 9));
    // Two source columns are stretched over the four target columns 1 to 4, so each is repeated
    // twice. Column 0 has mask 0, so targets 1 and 2 keep the background; column 1 is opaque and
    // fills 3 and 4. The single source row is repeated on both target rows.
    picture.StretchDrawOn(target.Canvas(), {1, 0, 5, 2});
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(target.Pixel(0, y), RGB(9, 9, 9));
        EXPECT_EQ(target.Pixel(1, y), RGB(9, 9, 9));
        EXPECT_EQ(target.Pixel(2, y), RGB(9, 9, 9));
        EXPECT_EQ(target.Pixel(3, y), RGB(200, 100, 50));
        EXPECT_EQ(target.Pixel(4, y), RGB(200, 100, 50));
        EXPECT_EQ(target.Pixel(5, y), RGB(9, 9, 9));
    }
}

TEST(PictureTest, OpaquePictureDrawsThroughTheCanvas) {
    TPicture picture;
    picture.SetBitmap(Filled(2, 2, RGB(5, 6, 7)));
    TBitmap target = Filled(4, 4, clWhite);
    // At (3, -1) only source pixel (0, 1) lands on the bitmap, at target (3, 0). Everything else
    // falls outside it.
    picture.DrawOn(target.Canvas(), 3, -1);
    EXPECT_EQ(target.Pixel(3, 0), RGB(5, 6, 7));
    EXPECT_EQ(target.Pixel(2, 0), clWhite);
    EXPECT_EQ(target.Pixel(3, 1), clWhite);
    picture.StretchDrawOn(target.Canvas(), {0, 2, 4, 4});
    EXPECT_EQ(target.Pixel(0, 3), RGB(5, 6, 7));
    EXPECT_EQ(target.Pixel(3, 2), RGB(5, 6, 7));
}

}  // namespace
}  // namespace vantor
