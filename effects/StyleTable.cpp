// The rows in style order, one per line: number, catalogue name (typos included, and two styles
// share the names of others: the settings refer to styles by number), then the family with its
// function or parameters. The checks below the table run at compile time.
#include "effects/StyleTable.h"

#include "effects/BlindStyles.h"
#include "effects/CurveStyles.h"
#include "effects/DiagonalStyles.h"
#include "effects/DirectStyles.h"
#include "effects/PatternStyles.h"
#include "effects/PushStyles.h"
#include "effects/SpeckleStyles.h"

#include <iterator>

namespace vantor {

namespace {

using F = TRectangleFrame;

// Each builder starts from a default TStyleRow, where every family member is null or zero, Number
// is 0 and Name is empty, and sets only Family and that family's member; Row adds the number and
// name afterwards. Because they are constexpr, kStyles is filled at compile time, which the
// static_asserts below depend on.
constexpr TStyleRow Rect(TRectangleStep step) {
    TStyleRow row;
    // Family already defaults to Rectangle, so this assignment changes nothing as things stand; it
    // keeps the builder correct whatever the default is. Rect is used for styles 1 to 57.
    row.Family = TStyleFamily::Rectangle;
    row.Rectangle = step;
    return row;
}
// The kinds are given as rows, then columns, with bkNone leaving that direction without bars:
// Bars(bkFromEnd, bkNone, ...) is style 60, "in from right", and Bars(bkNone, bkFromEnd, ...) is
// style 71, "from bottom"; the criss-cross styles set both.
constexpr TStyleRow Bars(TBarKind rows, TBarKind columns, int flags) {
    TStyleRow row;
    row.Family = TStyleFamily::Bar;
    // Braced in the order of TBarArgs's members, so rows, columns and flags must match the order
    // of its declaration.
    row.Bars = {rows, columns, flags};
    return row;
}
// Curve and Diagonal both store their function in the same Shape member; only Family tells them
// apart, and both families take the Region route in kFamilyTraits.
constexpr TStyleRow Curve(TShapeFn shape) {
    TStyleRow row;
    row.Family = TStyleFamily::Curve;
    row.Shape = shape;
    return row;
}
constexpr TStyleRow Diagonal(TShapeFn shape) {
    TStyleRow row;
    row.Family = TStyleFamily::Diagonal;
    row.Shape = shape;
    return row;
}
// As with Bars, rows come first: Shred(skFromEnd, skNone) is style 65, "from right", and
// Shred(skNone, skFromEnd) is style 76, "from bottom".
constexpr TStyleRow Shred(TShredKind rows, TShredKind columns) {
    TStyleRow row;
    row.Family = TStyleFamily::Shred;
    row.Shred = {rows, columns};
    return row;
}
// Speckle has its own member type because its function may return no region at all. Speckle and
// Shred are the two families marked Random, so their frames depend on the shared generator's
// state.
constexpr TStyleRow Speckle(TSpeckleFn speckle) {
    TStyleRow row;
    row.Family = TStyleFamily::Speckle;
    row.Speckle = speckle;
    return row;
}
// Styles 118 to 122 are the only Direct rows; their function draws into the screen bitmap itself
// instead of handing back rectangles or a region.
constexpr TStyleRow Direct(TDirectFn draw) {
    TStyleRow row;
    row.Family = TStyleFamily::Direct;
    row.Direct = draw;
    return row;
}
// Styles 128 to 150 are the Catalogue rows, each holding one catalogue procedure that the composer
// calls for the whole frame.
constexpr TStyleRow Catalogue(TEffectProc proc) {
    TStyleRow row;
    row.Family = TStyleFamily::Catalogue;
    row.Proc = proc;
    return row;
}
// Takes the built row by value and stamps Number and Name on the copy last, overwriting the
// defaults 0 and "". For example, Row(60, "Bars in from right", Bars(bkFromEnd, bkNone, bfDoubled
// | bfSnap)) yields Family Bar with those bar arguments, Number 60 and every other member at its
// default. Names are string literals, so the pointers stay valid for the life of the program.
constexpr TStyleRow Row(int number, const char* name, TStyleRow row) {
    row.Number = number;
    row.Name = name;
    return row;
}

// clang-format off
constexpr TStyleRow kStyles[] = {
    Row(  1, "Expand from right", Rect(&F::ExpandFromRight)),
    Row(  2, "Expand from left", Rect(&F::ExpandFromLeft)),
    Row(  3, "Slide in from right", Rect(&F::SlideInFromRight)),
    Row(  4, "Slide in from left", Rect(&F::SlideInFromLeft)),
    Row(  5, "Reveal from left", Rect(&F::RevealFromLeft)),
    Row(  6, "Reveal from right", Rect(&F::RevealFromRight)),
    Row(  7, "Expand in from right", Rect(&F::ExpandInFromRight)),
    Row(  8, "Expand in from left", Rect(&F::ExpandInFromLeft)),
    Row(  9, "Expand in to middle", Rect(&F::ExpandInToMiddle)),
    Row( 10, "Expand out from middle", Rect(&F::ExpandOutFromMiddle)),
    Row( 11, "Reveal out from middle", Rect(&F::RevealOutFromMiddle)),
    Row( 12, "Reveal in from sides", Rect(&F::RevealInFromSides)),
    Row( 13, "Expand in from sides", Rect(&F::ExpandInFromSides)),
    Row( 14, "Unroll from left", Rect(&F::UnrollFromLeft)),
    Row( 15, "Unroll from right", Rect(&F::UnrollFromRight)),
    Row( 16, "Build up from right", Rect(&F::BuildUpFromRight)),
    Row( 17, "Build up from left", Rect(&F::BuildUpFromLeft)),
    Row( 18, "Expand from bottom", Rect(&F::ExpandFromBottom)),
    Row( 19, "Expand from top", Rect(&F::ExpandFromTop)),
    Row( 20, "Slide in from bottom", Rect(&F::SlideInFromBottom)),
    Row( 21, "Slide in from top", Rect(&F::SlideInFromTop)),
    Row( 22, "Reveal from top", Rect(&F::RevealFromTop)),
    Row( 23, "Reveal from bottom", Rect(&F::RevealFromBottom)),
    Row( 24, "Expand in from bottom", Rect(&F::ExpandInFromBottom)),
    Row( 25, "Expand in from top", Rect(&F::ExpandInFromTop)),
    Row( 26, "Expand in to middle (horiz)", Rect(&F::ExpandInToMiddleHoriz)),
    Row( 27, "Expand out from middle (horiz)", Rect(&F::ExpandOutFromMiddleHoriz)),
    Row( 28, "Reveal from middle (horiz)", Rect(&F::RevealFromMiddleHoriz)),
    Row( 29, "Slide in from top / bottom", Rect(&F::RevealInFromTopAndBottom)),
    Row( 30, "Expand in from top / bottom", Rect(&F::ExpandInFromTopAndBottom)),
    Row( 31, "Unroll from top", Rect(&F::UnrollFromTop)),
    Row( 32, "Unroll from bottom", Rect(&F::UnrollFromBottom)),
    Row( 33, "Expand from bottom", Rect(&F::BuildUpFromBottom)),
    Row( 34, "Expand in from top", Rect(&F::BuildUpFromTop)),
    Row( 35, "Expand from bottom right", Rect(&F::ExpandFromBottomRight)),
    Row( 36, "Expand from top right", Rect(&F::ExpandFromTopRight)),
    Row( 37, "Expand from top left", Rect(&F::ExpandFromTopLeft)),
    Row( 38, "Expand from bottom left", Rect(&F::ExpandFromBottomLeft)),
    Row( 39, "Slide in from bottom right", Rect(&F::SlideInFromBottomRight)),
    Row( 40, "Slide in from top right", Rect(&F::SlideInFromTopRight)),
    Row( 41, "Slide in from top left", Rect(&F::SlideInFromTopLeft)),
    Row( 42, "Slide in from bottom left", Rect(&F::SlideInFromBottomLeft)),
    Row( 43, "Reveal from top left", Rect(&F::RevealFromTopLeft)),
    Row( 44, "Reveal from bottom left", Rect(&F::RevealFromBottomLeft)),
    Row( 45, "Reveal from bottom right", Rect(&F::RevealFromBottomRight)),
    Row( 46, "Reveal from top right", Rect(&F::RevealFromTopRight)),
    Row( 47, "Appear and Contract to top left", Rect(&F::ContractToTopLeft)),
    Row( 48, "Appear and Contract to bottom left", Rect(&F::ContractToBottomLeft)),
    Row( 49, "Appear and Contract to bottom right", Rect(&F::ContractToBottomRight)),
    Row( 50, "Appear and Contract to top right", Rect(&F::ContractToTopRight)),
    Row( 51, "Appear and Contract to middle", Rect(&F::ContractToMiddle)),
    Row( 52, "Expand out from centre", Rect(&F::ExpandOutFromCentre)),
    Row( 53, "Reveal out from centre", Rect(&F::RevealOutFromCentre)),
    Row( 54, "Reveal in to centre", Rect(&F::RevealInToCentre)),
    Row( 55, "Quarters Reveal in to middle", Rect(&F::QuartersRevealInToMiddle)),
    Row( 56, "Quarters Expand to middle", Rect(&F::QuartersExpandToMiddle)),
    Row( 57, "Quarters Slide in to middle", Rect(&F::QuartersSlideInToMiddle)),
    Row( 58, "Curved Reveal from left", Curve(CurvedRevealFromLeft)),
    Row( 59, "Curved Reveal from right", Curve(CurvedRevealFromRight)),
    Row( 60, "Bars in from right", Bars(bkFromEnd, bkNone, bfDoubled | bfSnap)),
    Row( 61, "Bars in from left", Bars(bkFromStart, bkNone, bfDoubled | bfSnap)),
    Row( 62, "Bars left then right", Bars(bkStartThenEnd, bkNone, bfDoubled | bfSnap)),
    Row( 63, "Bars right then left", Bars(bkEndThenStart, bkNone, bfDoubled | bfSnap)),
    Row( 64, "Bars from both sides", Bars(bkBothWays, bkNone, 0)),
    Row( 65, "Uneven shred from right", Shred(skFromEnd, skNone)),
    Row( 66, "Uneven shred from left", Shred(skFromStart, skNone)),
    Row( 67, "Uneven shred out from middle (horiz)", Shred(skOut, skNone)),
    Row( 68, "Uneven shred in to middle (horiz)", Shred(skIn, skNone)),
    Row( 69, "Curved Reveal from top", Curve(CurvedRevealFromTop)),
    Row( 70, "Curved Reveal from bottom", Curve(CurvedRevealFromBottom)),
    Row( 71, "Bars from bottom", Bars(bkNone, bkFromEnd, bfDoubled | bfSnap)),
    Row( 72, "Bars from top", Bars(bkNone, bkFromStart, bfDoubled | bfSnap)),
    Row( 73, "Bars top then bottom", Bars(bkNone, bkStartThenEnd, bfDoubled | bfSnap)),
    Row( 74, "Bars bottom then top", Bars(bkNone, bkEndThenStart, bfDoubled | bfSnap)),
    Row( 75, "Bars from top and bottom", Bars(bkNone, bkBothWays, 0)),
    Row( 76, "Unven shred from bottom", Shred(skNone, skFromEnd)),
    Row( 77, "Uneven shred from top", Shred(skNone, skFromStart)),
    Row( 78, "Uneven shred from horizon", Shred(skNone, skOut)),
    Row( 79, "Uneven shred in to horizon", Shred(skNone, skIn)),
    Row( 80, "Curved reveal from top left", Curve(CurvedRevealFromTopLeft)),
    Row( 81, "Curved reveal from top right", Curve(CurvedRevealFromTopRight)),
    Row( 82, "Curved reveal from bottom left", Curve(CurvedRevealFromBottomLeft)),
    Row( 83, "Curved reveal from bottom right", Curve(CurvedRevealFromBottomRight)),
    Row( 84, "Circular reveal from centre", Curve(CircularRevealFromCentre)),
    Row( 85, "Circular reveal to centre", Curve(CircularRevealToCentre)),
    Row( 86, "Criss Cross reveal from bottom right", Bars(bkFromEnd, bkFromEnd, bfDoubled | bfSnap)),
    Row( 87, "Criss Cross reveal from top right", Bars(bkFromEnd, bkFromStart, bfDoubled | bfSnap)),
    Row( 88, "Criss Cross reveal from bottom left", Bars(bkFromStart, bkFromEnd, bfDoubled | bfSnap)),
    Row( 89, "Criss Cross reveal from top left", Bars(bkFromStart, bkFromStart, bfDoubled | bfSnap)),
    Row( 90, "Criss Cross reveal bounce from top left", Bars(bkStartThenEnd, bkStartThenEnd, bfDoubled | bfSnap)),
    Row( 91, "Criss Cross reveal bounce from bottom left", Bars(bkStartThenEnd, bkEndThenStart, bfDoubled | bfSnap)),
    Row( 92, "Criss Cross reveal bounce from top right", Bars(bkEndThenStart, bkStartThenEnd, bfDoubled | bfSnap)),
    Row( 93, "Criss Cross reveal bounce from bottom right", Bars(bkEndThenStart, bkEndThenStart, bfDoubled | bfSnap)),
    Row( 94, "Criss Cross reveal from right top and bottom", Bars(bkFromEnd, bkBothWays, bfSnap)),
    Row( 95, "Criss Cross reveal from left top and bottom", Bars(bkFromStart, bkBothWays, bfSnap)),
    Row( 96, "Criss Cross reveal from left right and bottom", Bars(bkBothWays, bkFromEnd, bfSnap)),
    Row( 97, "Criss Cross reveal from left right and top", Bars(bkBothWays, bkFromStart, bfSnap)),
    Row( 98, "Criss Cross reveal from top left right and bottom", Bars(bkBothWays, bkBothWays, 0)),
    Row( 99, "Criss Cross reveal from bottom left top right", Bars(bkFromEnd, bkFromEnd, bfDoubled | bfSnap | bfCrossed)),
    Row(100, "Uneven shred from bottom and right", Shred(skFromEnd, skFromEnd)),
    Row(101, "Uneven shred from top and right", Shred(skFromEnd, skFromStart)),
    Row(102, "Uneven shred from bottom and left", Shred(skFromStart, skFromEnd)),
    Row(103, "Uneven shred from top and left", Shred(skFromStart, skFromStart)),
    Row(104, "Uneven shred from horiz and right", Shred(skFromEnd, skOut)),
    Row(105, "Uneven shred from horiz and left", Shred(skFromStart, skOut)),
    Row(106, "Uneven shred from bottom and vert middle", Shred(skOut, skFromEnd)),
    Row(107, "Uneven shred from top and vert middle", Shred(skOut, skFromStart)),
    Row(108, "Uneven shred from centre", Shred(skOut, skOut)),
    Row(109, "Uneven shred to centre", Shred(skIn, skIn)),
    Row(110, "Reveal diagonal from top left", Diagonal(RevealDiagonalFromTopLeft)),
    Row(111, "Reveal diagonal from top right", Diagonal(RevealDiagonalFromTopRight)),
    Row(112, "Reveal diagonal from bottom left", Diagonal(RevealDiagonalFromBottomLeft)),
    Row(113, "Reveal diagonal from bottom right", Diagonal(RevealDiagonalFromBottomRight)),
    Row(114, "Diagonal sweep from top left bottom right anticlockwise", Diagonal(DiagonalSweepAnticlockwise)),
    Row(115, "Diagonal sweep from top left bottom right clockwise", Diagonal(DiagonalSweepClockwise)),
    Row(116, "Starburst clockwise from center", Diagonal(StarburstClockwise)),
    Row(117, "Triangular shred to top left", Diagonal(TriangularShred)),
    Row(118, "Fade", Direct(Fade)),
    Row(119, "Pivot from top left", Direct(PivotFromTopLeft)),
    Row(120, "Pivot from bottom left", Direct(PivotFromBottomLeft)),
    Row(121, "Pivot from top right", Direct(PivotFromTopRight)),
    Row(122, "Pivot from bottom right", Direct(PivotFromBottomRight)),
    Row(123, "Speckle appear from right", Speckle(SpeckleFromRight)),
    Row(124, "Speckle appear from left", Speckle(SpeckleFromLeft)),
    Row(125, "Speckle appear from bottom", Speckle(SpeckleFromBottom)),
    Row(126, "Speckle appear from top", Speckle(SpeckleFromTop)),
    Row(127, "Random squares appear", Speckle(RandomSquares)),
    Row(128, "Push right", Catalogue(PushRight)),
    Row(129, "Push left", Catalogue(PushLeft)),
    Row(130, "Push and squeeze right", Catalogue(PushSqueezeRight)),
    Row(131, "Push and squeeze left", Catalogue(PushSqueezeLeft)),
    Row(132, "Push down", Catalogue(PushDown)),
    Row(133, "Push up", Catalogue(PushUp)),
    Row(134, "Push and sqeeze down", Catalogue(PushSqueezeDown)),
    Row(135, "Push and sqeeze up", Catalogue(PushSqueezeUp)),
    Row(136, "Blind vertically", Catalogue(BlindVertically)),
    Row(137, "Blind horizontally", Catalogue(BlindHorizontally)),
    Row(138, "Uneven blind from left", Catalogue(UnevenBlindLeft)),
    Row(139, "Uneven blind from right", Catalogue(UnevenBlindRight)),
    Row(140, "Uneven blind from top", Catalogue(UnevenBlindTop)),
    Row(141, "Uneven blind from bottom", Catalogue(UnevenBlindBottom)),
    Row(142, "Rectangular shred", Catalogue(RectangularShred)),
    Row(143, "Sweep clockwise", Catalogue(SweepClockwise)),
    Row(144, "Sweep anticlockwise", Catalogue(SweepAnticlockwise)),
    Row(145, "Rectangles apear from left and disapear to right", Catalogue(StripesLeft)),
    Row(146, "Rectangles apear from right and disapear to left", Catalogue(StripesRight)),
    Row(147, "Rectangles apear from up and disapear to bottom", Catalogue(StripesTop)),
    Row(148, "Rectangles apear from bottom and disapear to up", Catalogue(StripesBottom)),
    Row(149, "Rotational rectangle", Catalogue(RotationalRectangle)),
    Row(150, "Rotational star", Catalogue(RotationalStar)),
};
// clang-format on

// Style n is row n - 1. That each row sets exactly its family's member is checked by the unit
// tests: a comparison of member pointers is no constant expression in the sanitizer builds.
constexpr bool NumbersInOrder() {
    // Walks every row: index 59 must hold Number 60, and so on. The empty-name test catches a row
    // whose Name was left at its default "". Names are not checked for being distinct, so two rows
    // may share one.
    for (size_t i = 0; i < std::size(kStyles); ++i)
        if (kStyles[i].Number != int(i) + 1 || kStyles[i].Name[0] == '\0') return false;
    return true;
}
// Inserting, dropping or misnumbering a row makes this fail at compile time, which keeps the index
// arithmetic in FindStyle valid.
static_assert(NumbersInOrder(), "every style n is row n - 1, with a name");
// Together with the check above, this makes the numbers run exactly from 1 to StyleCount; adding a
// row without raising StyleCount, or the reverse, stops the build.
static_assert(std::size(kStyles) == StyleCount, "StyleCount is the number of rows");

// The frame composer can describe the changes of a frame only on the built-in routes that draw
// rectangles or a region; a procedure or a direct drawing is sent whole.
static_assert(FamilyTraits(TStyleFamily::Catalogue).WholeFrames);
// Clearing WholeFrames for either family breaks the build here, so the composer is never led to
// ask Catalogue or Direct rows for changed areas.
static_assert(FamilyTraits(TStyleFamily::Direct).WholeFrames);

}  // namespace

// The span covers the whole static array of 150 rows and stays valid for the life of the program;
// StylesWhere iterates it, so its results come out in style order.
std::span<const TStyleRow> StyleRows() {
    return kStyles;
}

// Rejects 0, negatives and anything above StyleCount before indexing, so the size_t cast never
// sees a negative value: style 1 gives kStyles[0], style 150 gives kStyles[149] and style 151
// gives nullptr.
const TStyleRow* FindStyle(int style) {
    if (style < 1 || style > StyleCount) return nullptr;
    return &kStyles[size_t(style - 1)];
}

}  // namespace vantor
