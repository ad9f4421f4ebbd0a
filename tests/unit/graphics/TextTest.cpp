// Text through Qt's rasteriser: drawn in the font's colour, only inside the extent that
// TextExtent reports, only inside the canvas clip, at 96 dots per inch.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextRenderer.h"

#include <gtest/gtest.h>

#include <climits>

#include <QFont>
#include <QFontMetrics>

namespace vantor {
namespace {

// Fills the bitmap with white through its canvas brush, so that any pixel other than white counts
// as ink.
TBitmap White(int w, int h, TPixelFormat format = TPixelFormat::pf24bit) {
    TBitmap b(w, h, format);
    b.Canvas().Brush.Color = clWhite;
    b.Canvas().FillRect(b.BoundsRect());
    return b;
}

TFont Caption(int size = 20) {
    TFont f;
    f.Name = "DejaVu Sans";
    f.Size = size;
    f.Color = RGB(200, 0, 0);
    return f;
}

// The box holding every pixel that is not white; empty when nothing was drawn.
TRect Ink(const TBitmap& b) {
    // Starts inverted, with Left at the width and Right at zero, so the min and max below can only
    // widen it. Right and Bottom end up exclusive (x + 1).
    TRect box{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != clWhite)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box;
}

TEST(TextTest, DrawsInTheFontColourWithinItsExtent) {
    // The same text is drawn into three- and four-byte bitmaps, so both pixel layouts are checked
    // against the one extent.
    for (const TPixelFormat format : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        const TFont font = Caption();
        const TPoint extent = TextRenderer::TextExtent(font, "Hgjy");
        TBitmap b = White(200, 80, format);
        TextRenderer::TextOut(b.Canvas(), font, 30, 20, "Hgjy");
        const TRect ink = Ink(b);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.Left, 30);
        EXPECT_GE(ink.Top, 20);
        EXPECT_LE(ink.Right, 30 + extent.X);
        EXPECT_LE(ink.Bottom, 20 + extent.Y);
        // Glyph interiors carry the exact colour; edges lie between it and the white behind.
        bool exact = false;
        for (int y = ink.Top; y < ink.Bottom; ++y)
            for (int x = ink.Left; x < ink.Right; ++x) {
                const TColor c = b.Pixel(x, y);
                exact = exact || c == font.Color;
                // Red 200 on white blends channel by channel, so green and blue move together from
                // 0 towards 255 while red stays between 200 and 255. A pixel half covered, blended
                // linearly, would come out near (228, 128, 128).
                ASSERT_EQ(GetGValue(c), GetBValue(c)) << x << "," << y;
                ASSERT_GE(GetRValue(c), 200) << x << "," << y;
            }
        EXPECT_TRUE(exact);
    }
}

TEST(TextTest, SizeIsInPointsAtNinetySixDotsPerInch) {
    // 12 points at 96 dots per inch is 12 * 96 / 72 = 16 pixels, so the extent must match a Qt
    // font set to 16 pixels.
    const TFont font = Caption(12);
    QFont q("DejaVu Sans");
    q.setPixelSize(16);
    const QFontMetrics metrics(q);
    const TPoint extent = TextRenderer::TextExtent(font, "Caption");
    EXPECT_EQ(extent.Y, metrics.height());
    EXPECT_EQ(extent.X, metrics.horizontalAdvance("Caption"));
    EXPECT_EQ(TextRenderer::TextExtent(font, "").X, 0);
    TFont bold = font;
    bold.Bold = true;
    EXPECT_GT(TextRenderer::TextExtent(bold, "Caption").X, extent.X);
}

TEST(TextTest, ClipRegionLimitsTheGlyphs) {
    const TFont font = Caption();
    TBitmap b = White(200, 80);
    // Only the left 60 columns may be drawn. Six W's from x = 30 run well past that, so ink
    // stopping at 60 shows the clip cut them.
    b.Canvas().SetClipRegion(TRegion::FromRect({0, 0, 60, 80}));
    TextRenderer::TextOut(b.Canvas(), font, 30, 20, "WWWWWW");
    const TRect ink = Ink(b);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_LE(ink.Right, 60);

    // Cut at the bitmap's edge; positions far outside draw nothing and do not fail.
    TBitmap edge = White(100, 60);
    // The text starts 10 pixels from the right edge. Ink reaching exactly column 100 shows it was
    // cut there rather than moved inward.
    TextRenderer::TextOut(edge.Canvas(), font, 90, 10, "WWW");
    EXPECT_EQ(Ink(edge).Right, 100);
    TBitmap far = White(100, 60);
    // The extreme positions check that placing text so far outside neither draws anything nor
    // fails.
    for (const TPoint p : {TPoint{INT_MAX, 0}, TPoint{0, INT_MAX}, TPoint{INT_MIN, 0},
                           TPoint{0, INT_MIN}, TPoint{-2000, 10}, TPoint{10, 2000}})
        TextRenderer::TextOut(far.Canvas(), font, p.X, p.Y, "WWW");
    EXPECT_TRUE(Ink(far).IsEmpty());

    TBitmap none = White(50, 50);
    // A canvas clipped to an empty region draws nothing at all.
    none.Canvas().SetClipRegion(TRegion());
    TextRenderer::TextOut(none.Canvas(), font, 0, 0, "W");
    EXPECT_TRUE(Ink(none).IsEmpty());
}

TEST(TextTest, UnderlineAndStrikeOutDrawLinesAcrossTheText) {
    TFont plain = Caption();
    TBitmap a = White(200, 80);
    TextRenderer::TextOut(a.Canvas(), plain, 10, 10, "a  a");
    for (bool underline : {true, false}) {
        TFont lined = plain;
        lined.Underline = underline;
        lined.StrikeOut = !underline;
        TBitmap b = White(200, 80);
        TextRenderer::TextOut(b.Canvas(), lined, 10, 10, "a  a");
        // Between the two letters only the line can have drawn.
        const int middle = 10 + TextRenderer::TextExtent(plain, "a ").X;
        int inked = 0;
        // The plain text counts 100 per inked pixel and the lined text 1 each. The lined column is
        // only 80 high, so a total from 1 to 99 means the plain column is blank and the lined one
        // has ink.
        for (int y = 0; y < 80; ++y) inked += a.Pixel(middle, y) != clWhite ? 100 : 0;
        for (int y = 0; y < 80; ++y) inked += b.Pixel(middle, y) != clWhite ? 1 : 0;
        EXPECT_GE(inked, 1) << underline;
        EXPECT_LT(inked, 100) << underline;
    }
}

}  // namespace
}  // namespace vantor
