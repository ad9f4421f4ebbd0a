// The rectangle styles composed through TFrameComposer and compared with pieces worked out by
// hand. The table uses a 40 x 20 picture at progress 35, where X = 14, Y = 7, x2 = 7, y2 = 3,
// w2 = 20, h2 = 10, cx1 = 13, cx2 = 27, cy1 = 6, cy2 = 13: odd values, so every half() and every
// +1/-1 of the style table shows in the result.
#include "effects/FrameComposer.h"
#include "effects/MirrorCopy.h"
#include "effects/RectangleStyles.h"
#include "effects/StyleTable.h"
#include "unit/effects/CodedPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

using test::CodedColor;
using test::CodedPicture;
using test::Describe;

struct Piece {
    TRect D;
    TRect Q;
    char Mirror = 0;  // 'x' left-right, 'y' top-bottom (D as handed to MirrorCopy)
};

struct StyleRow {
    int Style;
    std::vector<Piece> Pieces;  // in drawing order; the last one is the common tail's
};

// Source coordinate for destination coordinate c of one axis of a piece, the slow way.
bool MapAxis(int lo, int hi, int qlo, int qhi, bool mirror, int c, int& s) {
    if (qhi <= qlo) return false;
    if (!mirror) {
        if (hi <= lo || c < lo || c >= hi) return false;
        s = qlo + (c - lo) * (qhi - qlo) / (hi - lo);
    } else {
        // The span handed over plus two pixels past its far edge, read from the far side.
        if (c < lo || c > hi + 1) return false;
        s = qlo + (hi + 1 - c) * (qhi - qlo) / (hi - lo + 2);
    }
    return true;
}

std::vector<TColor> Expected(int W, int H, const std::vector<Piece>& pieces) {
    std::vector<TColor> f(size_t(W * H));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) f[size_t(y * W + x)] = CodedColor(false, x, y);
    for (const Piece& p : pieces)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                int sx, sy;
                if (!MapAxis(p.D.Left, p.D.Right, p.Q.Left, p.Q.Right, p.Mirror == 'x', x, sx) ||
                    !MapAxis(p.D.Top, p.D.Bottom, p.Q.Top, p.Q.Bottom, p.Mirror == 'y', y, sy))
                    continue;
                if (sx >= 0 && sx < W && sy >= 0 && sy < H)
                    f[size_t(y * W + x)] = CodedColor(true, sx, sy);
            }
    return f;
}

struct Composed {
    TBitmap Screen;
    std::vector<TRect> Invalidated;
    int Progress;
};

Composed Compose(int style, int progress, const TBitmap& oldPic, TBitmap& newPic) {
    Composed c{TBitmap(newPic.Width(), newPic.Height()), {}, 0};
    TBitmap oldCopy(oldPic);
    TFrameComposer f(c.Screen, oldCopy, newPic);
    f.Style = style;
    f.Step = 4;
    f.Progress = progress;
    f.InvalidatePictureRect = [&](const TRect& r) { c.Invalidated.push_back(r); };
    c.Progress = f.NewFrame();
    return c;
}

constexpr TRect kWhole{0, 0, 40, 20};

// Hand-worked pieces of every style at W = 40, H = 20, progress 35.
const std::vector<StyleRow>& Rows() {
    static const std::vector<StyleRow> rows = {
        {1, {{{26, 0, 40, 20}, kWhole}}},
        {2, {{{0, 0, 14, 20}, kWhole}}},
        {3, {{{26, 0, 66, 20}, kWhole}}},
        {4, {{{-26, 0, 14, 20}, kWhole}}},
        {5, {{{0, 0, 14, 20}, {0, 0, 14, 20}}}},
        {6, {{{26, 0, 40, 20}, {26, 0, 40, 20}}}},
        {7, {{{0, 0, 66, 20}, {0, 0, 14, 20}}}},
        {8, {{{-26, 0, 40, 20}, {26, 0, 40, 20}}}},
        {9, {{{-26, 0, 66, 20}, {13, 0, 27, 20}}}},
        {10, {{{13, 0, 27, 20}, kWhole}}},
        {11, {{{13, 0, 27, 20}, {13, 0, 27, 20}}}},
        {12, {{{0, 0, 8, 20}, {0, 0, 8, 20}}, {{32, 0, 40, 20}, {32, 0, 40, 20}}}},
        {13, {{{0, 0, 8, 20}, {0, 0, 21, 20}}, {{32, 0, 40, 20}, {20, 0, 40, 20}}}},
        // X = 14 is neither below W div 5 = 8 nor within 8 of W: the roll is W div 10 = 4 deep.
        {14, {{{14, 0, 18, 20}, {18, 0, 22, 20}, 'x'}, {{0, 0, 14, 20}, {0, 0, 14, 20}}}},
        {15, {{{22, 0, 26, 20}, {18, 0, 22, 20}, 'x'}, {{26, 0, 40, 20}, {26, 0, 40, 20}}}},
        {16, {{{0, 0, 14, 20}, {0, 0, 14, 20}}, {{14, 0, 40, 20}, {14, 0, 16, 20}}}},
        {17, {{{26, 0, 40, 20}, {26, 0, 40, 20}}, {{0, 0, 26, 20}, {24, 0, 26, 20}}}},
        {18, {{{0, 13, 40, 20}, kWhole}}},
        {19, {{{0, 0, 40, 7}, kWhole}}},
        {20, {{{0, 13, 40, 33}, kWhole}}},
        {21, {{{0, -13, 40, 7}, kWhole}}},
        {22, {{{0, 0, 40, 7}, {0, 0, 40, 7}}}},
        {23, {{{0, 13, 40, 20}, {0, 13, 40, 20}}}},
        {24, {{{0, 0, 40, 33}, {0, 0, 40, 7}}}},
        {25, {{{0, -13, 40, 20}, {0, 13, 40, 20}}}},
        {26, {{{0, -13, 40, 33}, {0, 6, 40, 13}}}},
        {27, {{{0, 6, 40, 13}, kWhole}}},
        {28, {{{0, 6, 40, 13}, {0, 6, 40, 13}}}},
        {29, {{{0, 0, 40, 4}, {0, 0, 40, 4}}, {{0, 16, 40, 20}, {0, 16, 40, 20}}}},
        {30, {{{0, 0, 40, 4}, {0, 0, 40, 11}}, {{0, 16, 40, 20}, {0, 10, 40, 20}}}},
        // Y = 7: the roll is H div 10 = 2 rows deep.
        {31, {{{0, 7, 40, 9}, {0, 9, 40, 11}, 'y'}, {{0, 0, 40, 7}, {0, 0, 40, 7}}}},
        {32, {{{0, 11, 40, 13}, {0, 9, 40, 11}, 'y'}, {{0, 13, 40, 20}, {0, 13, 40, 20}}}},
        {33, {{{0, 0, 40, 7}, {0, 0, 40, 7}}, {{0, 7, 40, 20}, {0, 7, 40, 8}}}},
        {34, {{{0, 13, 40, 20}, {0, 13, 40, 20}}, {{0, 0, 40, 13}, {0, 12, 40, 13}}}},
        {35, {{{26, 13, 40, 20}, kWhole}}},
        {36, {{{26, 0, 40, 7}, kWhole}}},
        {37, {{{0, 0, 14, 7}, kWhole}}},
        {38, {{{0, 13, 14, 20}, kWhole}}},
        {39, {{{26, 13, 66, 33}, kWhole}}},
        {40, {{{26, -13, 66, 7}, kWhole}}},
        {41, {{{-26, -13, 14, 7}, kWhole}}},
        {42, {{{-26, 13, 14, 33}, kWhole}}},
        {43, {{{0, 0, 14, 7}, {0, 0, 14, 7}}}},
        {44, {{{0, 13, 14, 20}, {0, 13, 14, 20}}}},
        {45, {{{26, 13, 40, 20}, {26, 13, 40, 20}}}},
        {46, {{{26, 0, 40, 7}, {26, 0, 40, 7}}}},
        {47, {{{0, 0, 66, 33}, {0, 0, 14, 7}}}},
        {48, {{{0, -13, 66, 20}, {0, 13, 14, 20}}}},
        {49, {{{-26, -13, 40, 20}, {26, 13, 40, 20}}}},
        {50, {{{-26, 0, 40, 33}, {26, 0, 40, 7}}}},
        {51, {{{-26, -13, 66, 33}, {13, 6, 27, 13}}}},
        {52, {{{13, 6, 27, 13}, kWhole}}},
        {53, {{{13, 6, 27, 13}, {13, 6, 27, 13}}}},
        {54,
         {{{0, 0, 40, 3}, {0, 0, 40, 3}},
          {{0, 17, 40, 20}, {0, 17, 40, 20}},
          {{0, 0, 7, 20}, {0, 0, 7, 20}},
          {{33, 0, 40, 20}, {33, 0, 40, 20}}}},
        {55,
         {{{0, 0, 8, 4}, {0, 0, 8, 4}},
          {{0, 16, 8, 20}, {0, 16, 8, 20}},
          {{32, 16, 40, 20}, {32, 16, 40, 20}},
          {{32, 0, 40, 4}, {32, 0, 40, 4}}}},
        {56,
         {{{0, 0, 8, 4}, {0, 0, 21, 11}},
          {{0, 17, 8, 20}, {0, 11, 21, 20}},
          {{33, 17, 40, 20}, {21, 11, 40, 20}},
          {{33, 0, 40, 4}, {21, 0, 40, 11}}}},
        {57,
         {{{-13, 0, 8, 11}, {0, 0, 21, 11}},
          {{19, -6, 40, 4}, {19, 0, 40, 11}},
          {{33, 9, 53, 20}, {21, 9, 40, 20}},
          {{0, 17, 21, 26}, {0, 11, 21, 20}}}},
    };
    return rows;
}

TEST(RectangleStyles, EveryStyleDrawsItsPiecesInOrderAtProgress35) {
    const TBitmap oldPic = CodedPicture(40, 20, false);
    TBitmap newPic = CodedPicture(40, 20, true);
    ASSERT_EQ(Rows().size(), 57u);
    for (const StyleRow& row : Rows()) {
        SCOPED_TRACE("style " + std::to_string(row.Style));
        const Composed c = Compose(row.Style, 35, oldPic, newPic);
        EXPECT_EQ(c.Progress, 35);
        const std::vector<TColor> want = Expected(40, 20, row.Pieces);
        int wrong = 0;
        for (int y = 0; y < 20 && wrong < 3; ++y)
            for (int x = 0; x < 40 && wrong < 3; ++x) {
                const TColor got = c.Screen.Pixel(x, y);
                if (got != want[size_t(y * 40 + x)]) {
                    ++wrong;
                    ADD_FAILURE() << "at (" << x << "," << y << ") got " << Describe(got)
                                  << ", want " << Describe(want[size_t(y * 40 + x)]);
                }
            }
        std::vector<TRect> wantInvalid;
        for (const Piece& p : row.Pieces) wantInvalid.push_back(p.D);
        EXPECT_EQ(c.Invalidated, wantInvalid);
    }
}

// The rolls above, read back column by column: the leftmost covered column shows the strip's
// rightmost column, and the two columns past the roll's edge are drawn too.
TEST(RectangleStyles, UnrollShowsTheNextStripMirrored) {
    const TBitmap oldPic = CodedPicture(40, 20, false);
    TBitmap newPic = CodedPicture(40, 20, true);
    const Composed left = Compose(14, 35, oldPic, newPic);
    const int wantLeft[] = {21, 20, 20, 19, 18, 18};  // columns 14..19
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(left.Screen.Pixel(14 + i, 5), CodedColor(true, wantLeft[i], 5));
    EXPECT_EQ(left.Screen.Pixel(20, 5), CodedColor(false, 20, 5));

    const Composed right = Compose(15, 35, oldPic, newPic);
    const int wantRight[] = {21, 20, 20, 19};  // columns 22..25; 26 on is the flat part
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(right.Screen.Pixel(22 + i, 5), CodedColor(true, wantRight[i], 5));
    EXPECT_EQ(right.Screen.Pixel(21, 5), CodedColor(false, 21, 5));

    const Composed top = Compose(31, 35, oldPic, newPic);
    const int wantTop[] = {10, 10, 9, 9};  // rows 7..10
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(top.Screen.Pixel(3, 7 + i), CodedColor(true, 3, wantTop[i]));
    EXPECT_EQ(top.Screen.Pixel(3, 11), CodedColor(false, 3, 11));
}

// Roll depth on a 1000-pixel-wide picture: x2 at the start, W div 10 in the middle, half of what
// is left near the end.
TEST(RectangleStyles, UnrollDepthsOnAThousandPixelPicture) {
    const TBitmap oldPic = CodedPicture(1000, 4, false);
    TBitmap newPic = CodedPicture(1000, 4, true);
    struct Case {
        int progress, x, r;
    };
    for (const Case k : {Case{10, 100, 50}, Case{50, 500, 100}, Case{90, 900, 50}}) {
        SCOPED_TRACE("X = " + std::to_string(k.x));
        const Composed c = Compose(14, k.progress, oldPic, newPic);
        const int r1 = k.x + k.r;
        EXPECT_EQ(c.Screen.Pixel(k.x - 1, 0), CodedColor(true, k.x - 1, 0));
        EXPECT_EQ(c.Screen.Pixel(k.x, 0), CodedColor(true, r1 + k.r - 1, 0));
        EXPECT_EQ(c.Screen.Pixel(r1 + 1, 0), CodedColor(true, r1, 0));
        EXPECT_EQ(c.Screen.Pixel(r1 + 2, 0), CodedColor(false, r1 + 2, 0));
        ASSERT_EQ(c.Invalidated.size(), 2u);
        EXPECT_EQ(c.Invalidated[0], (TRect{k.x, 0, r1, 4}));
    }
}

TEST(RectangleStyles, SlideAndExpandInOnAThousandByFiveHundredPicture) {
    const TBitmap oldPic = CodedPicture(1000, 500, false);
    TBitmap newPic = CodedPicture(1000, 500, true);
    // Style 3 at 50: D = (500, 0, 1500, 500): the left half of the new picture, unscaled, fills
    // the right half of the frame.
    const Composed slide = Compose(3, 50, oldPic, newPic);
    EXPECT_EQ(slide.Screen.Pixel(499, 250), CodedColor(false, 499, 250));
    EXPECT_EQ(slide.Screen.Pixel(500, 250), CodedColor(true, 0, 250));
    EXPECT_EQ(slide.Screen.Pixel(999, 499), CodedColor(true, 499, 499));
    EXPECT_EQ(slide.Invalidated, (std::vector<TRect>{{500, 0, 1500, 500}}));
    // Style 7 at 50: columns 0..499 stretched onto (0, 0, 1500, 500), three times as wide, so
    // the frame shows columns 0..333.
    const Composed expandIn = Compose(7, 50, oldPic, newPic);
    EXPECT_EQ(expandIn.Screen.Pixel(0, 7), CodedColor(true, 0, 7));
    EXPECT_EQ(expandIn.Screen.Pixel(2, 7), CodedColor(true, 0, 7));
    EXPECT_EQ(expandIn.Screen.Pixel(3, 7), CodedColor(true, 1, 7));
    EXPECT_EQ(expandIn.Screen.Pixel(999, 499), CodedColor(true, 333, 499));
}

TEST(RectangleStyles, CornerStylesOnA1024By768PictureAtHalfway) {
    const TBitmap oldPic = CodedPicture(1024, 768, false);
    TBitmap newPic = CodedPicture(1024, 768, true);
    // Style 37: the whole picture squeezed into (0, 0, 512, 384): every other row and column.
    const Composed expand = Compose(37, 50, oldPic, newPic);
    EXPECT_EQ(expand.Screen.Pixel(0, 0), CodedColor(true, 0, 0));
    EXPECT_EQ(expand.Screen.Pixel(511, 383), CodedColor(true, 1022, 766));
    EXPECT_EQ(expand.Screen.Pixel(512, 0), CodedColor(false, 512, 0));
    EXPECT_EQ(expand.Screen.Pixel(0, 384), CodedColor(false, 0, 384));
    // Style 43: the new picture's own (0, 0, 512, 384) in place.
    const Composed reveal = Compose(43, 50, oldPic, newPic);
    EXPECT_EQ(reveal.Screen.Pixel(511, 383), CodedColor(true, 511, 383));
    EXPECT_EQ(reveal.Screen.Pixel(512, 383), CodedColor(false, 512, 383));
}

TEST(RectangleStyles, BuildUpStretchesTheStripAheadOfTheEdge) {
    const TBitmap oldPic = CodedPicture(1000, 2, false);
    TBitmap newPic = CodedPicture(1000, 2, true);
    // X = 300: columns 0..299 in place, 300..999 show columns 300..349 stretched.
    const Composed c = Compose(16, 30, oldPic, newPic);
    EXPECT_EQ(c.Screen.Pixel(299, 1), CodedColor(true, 299, 1));
    EXPECT_EQ(c.Screen.Pixel(300, 1), CodedColor(true, 300, 1));
    EXPECT_EQ(c.Screen.Pixel(313, 1), CodedColor(true, 300, 1));
    EXPECT_EQ(c.Screen.Pixel(314, 1), CodedColor(true, 301, 1));
    EXPECT_EQ(c.Screen.Pixel(999, 1), CodedColor(true, 349, 1));
}

// Near the end the strip reaches past the picture: Q is cut to the picture and D in proportion;
// the cut-off part of D keeps the old picture but is still invalidated, since the previous frame
// drew there.
TEST(RectangleStyles, BuildUpCutsStripAndDestinationAtThePictureEdge) {
    const TBitmap oldPic = CodedPicture(100, 2, false);
    TBitmap newPic = CodedPicture(100, 2, true);
    // Style 17, X = 97: D = (0, 0, 3, 2), Q = (-2, 0, 3, 2) cut to (0, 0, 3, 2); D's left edge
    // moves by MulDiv(2, 3, 5) = 1, giving D = (1, 0, 3, 2) from Q's 3 columns.
    const Composed left = Compose(17, 97, oldPic, newPic);
    EXPECT_EQ(left.Screen.Pixel(0, 0), CodedColor(false, 0, 0));
    EXPECT_EQ(left.Screen.Pixel(1, 0), CodedColor(true, 0, 0));
    EXPECT_EQ(left.Screen.Pixel(2, 0), CodedColor(true, 1, 0));
    EXPECT_EQ(left.Screen.Pixel(3, 0), CodedColor(true, 3, 0));
    EXPECT_EQ(left.Invalidated, (std::vector<TRect>{{3, 0, 100, 2}, {0, 0, 3, 2}}));
    // Style 16, X = 98: Q = (98, 0, 103, 2) cut to (98, 0, 100, 2); D = (98, 0, 100, 2) keeps
    // MulDiv(2, 2, 5) = 1 column.
    const Composed right = Compose(16, 98, oldPic, newPic);
    EXPECT_EQ(right.Screen.Pixel(98, 1), CodedColor(true, 98, 1));
    EXPECT_EQ(right.Screen.Pixel(99, 1), CodedColor(false, 99, 1));
    // Style 33 with rows: H = 100, Y = 98 behaves like style 16.
    const TBitmap oldTall = CodedPicture(2, 100, false);
    TBitmap newTall = CodedPicture(2, 100, true);
    const Composed down = Compose(33, 98, oldTall, newTall);
    EXPECT_EQ(down.Screen.Pixel(1, 98), CodedColor(true, 1, 98));
    EXPECT_EQ(down.Screen.Pixel(1, 99), CodedColor(false, 1, 99));
}

// Pieces are drawn at every progress: at 0 only the earlier pieces show, and style 12's first
// piece is one column wide.
TEST(RectangleStyles, ProgressZeroShowsOnlyTheEarlierPieces) {
    const TBitmap oldPic = CodedPicture(40, 20, false);
    TBitmap newPic = CodedPicture(40, 20, true);
    const auto rectangleStyles =
        StylesWhere([](const TStyleRow& row) { return row.Route() == TStyleRoute::Rectangle; });
    ASSERT_FALSE(rectangleStyles.empty());
    for (int style : rectangleStyles) {
        SCOPED_TRACE("style " + std::to_string(style));
        const Composed c = Compose(style, 0, oldPic, newPic);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                const TColor got = c.Screen.Pixel(x, y);
                bool wantNew = false;
                if (style == 12 || style == 13) wantNew = x == 0;
                if (style == 29 || style == 30) wantNew = y == 0;
                if (style == 55) wantNew = (x == 0 && (y == 0 || y == 19)) || (x == 39 && y == 19);
                if (style == 56) wantNew = x == 0 && y == 0;
                if (style == 57) wantNew = (x == 0 && y <= 10) || (y == 0 && x >= 19);
                if (wantNew != (got != CodedColor(false, x, y)))
                    ADD_FAILURE() << "(" << x << "," << y << ") is " << Describe(got);
            }
    }
    const Composed c = Compose(12, 0, oldPic, newPic);
    EXPECT_EQ(c.Screen.Pixel(0, 19), CodedColor(true, 0, 19));
    EXPECT_EQ(c.Invalidated, (std::vector<TRect>{{0, 0, 1, 20}, {39, 0, 40, 20}}));
}

TEST(MirrorCopy, CoversTwoPixelsPastTheFarEdgeOnBothAxes) {
    TBitmap screen = CodedPicture(8, 8, false);
    const TBitmap pic = CodedPicture(8, 8, true);
    // (2, 2, 4, 4) mirrored both ways covers columns and rows 2..5; Q = (4, 4, 6, 6) is read
    // with 2 source pixels over 4: far side first.
    MirrorCopy(screen.Canvas(), {2, 2, 4, 4}, pic, true, true, {4, 4, 6, 6});
    EXPECT_EQ(screen.Pixel(5, 5), CodedColor(true, 4, 4));
    EXPECT_EQ(screen.Pixel(4, 4), CodedColor(true, 4, 4));
    EXPECT_EQ(screen.Pixel(3, 3), CodedColor(true, 5, 5));
    EXPECT_EQ(screen.Pixel(2, 5), CodedColor(true, 5, 4));
    EXPECT_EQ(screen.Pixel(1, 2), CodedColor(false, 1, 2));
    EXPECT_EQ(screen.Pixel(6, 6), CodedColor(false, 6, 6));
    // Q is cut to the bitmap first: (6, 0, 10, 8) becomes (6, 0, 8, 8), two columns over four.
    TBitmap screen2 = CodedPicture(8, 8, false);
    MirrorCopy(screen2.Canvas(), {0, 0, 2, 8}, pic, true, false, {6, 0, 10, 8});
    EXPECT_EQ(screen2.Pixel(0, 1), CodedColor(true, 7, 1));
    EXPECT_EQ(screen2.Pixel(3, 1), CodedColor(true, 6, 1));
    EXPECT_EQ(screen2.Pixel(4, 1), CodedColor(false, 4, 1));
}

}  // namespace
}  // namespace vantor
