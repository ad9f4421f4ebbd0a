// One member function per style: the earlier pieces it draws, then the last piece it returns.
// The unroll styles draw their roll through MirrorCopy; the build-up styles cut their stretched
// strip to the picture.
#include "effects/RectangleStyles.h"

#include "effects/MirrorCopy.h"
#include "effects/FrameKernels.h"
#include "effects/StyleTable.h"
#include "platform/graphics/Canvas.h"

namespace vantor {

namespace {

// A last piece that scales the picture's Q into D; Shown is D, so the area invalidated is exactly
// what was drawn.
TRectPiece Last(const TRect& d, const TRect& q) {
    return {d, q, d};
}
// A piece of the new picture copied unscaled into the same place.
TRectPiece Same(const TRect& d) {
    return {d, d, d};
}

// Cuts Q to the picture and D in the same proportion along each axis; the cut-off part of D is
// left to OldBitmap. An uncut piece comes back unchanged.
TRectPiece BuildUp(const TRect& d, const TRect& q, int W, int H) {
    // Only the part of the strip Q that lies on the picture can be read. For example,
    // BuildUpFromRight with W = 200 and X = 195 has Q = 195..205, which is cut to 195..200.
    const TRect cq = q.Intersect({0, 0, W, H});
    // Nothing of Q is left when the strip lies past the edge, or when W / 20 is zero on narrow
    // pictures. D then collapses to its top-left corner, so nothing is copied, and MulDiv never
    // gets a zero divisor; Shown stays the full D.
    if (cq.IsEmpty()) return {{d.Left, d.Top, d.Left, d.Top}, {}, d};
    TRect cd;
    // Each edge of D moves by the cut-off share of Q. In the example above, half of Q remains, so
    // D keeps about half of its 5 columns, as MulDiv rounds them.
    cd.Left = d.Left + MulDiv(cq.Left - q.Left, d.Width(), q.Width());
    cd.Right = d.Left + MulDiv(cq.Right - q.Left, d.Width(), q.Width());
    cd.Top = d.Top + MulDiv(cq.Top - q.Top, d.Height(), q.Height());
    cd.Bottom = d.Top + MulDiv(cq.Bottom - q.Top, d.Height(), q.Height());
    return {cd, cq, d};
}

}  // namespace

// The derived extents are fixed for the frame; cx1..cx2 and cy1..cy2 bound a band centred on the
// picture that follows X and Y. p holds references to screen, picture and drawn, so the frame must
// not outlive them.
TRectangleFrame::TRectangleFrame(const FrameGeometry& g, TBitmap& screen, const TBitmap& picture,
                                 const TDrawn& drawn)
    : W(g.W),
      H(g.H),
      X(g.X),
      Y(g.Y),
      x2(Half(X)),
      y2(Half(Y)),
      w2(Half(W)),
      h2(Half(H)),
      cx1(Half(W - X)),
      cx2(Half(W + X)),
      cy1(Half(H - Y)),
      cy2(Half(H + Y)),
      whole{0, 0, W, H},
      p{screen, picture, drawn} {}

// Earlier pieces are drawn at once and reported with Shown equal to D; drawn may be empty. The
// last piece is only returned, not drawn here.
void TRectangleFrame::TPieces::Piece(const TRect& d, const TRect& q) {
    ScaledCopy(screen, d, picture, q);
    if (drawn) drawn({d, q, d});
}

// The roll is mirrored on one axis only: across x when leftRight is set, across y otherwise. It is
// reported with Mirrored set.
void TRectangleFrame::TPieces::Roll(const TRect& d, bool leftRight, const TRect& q) {
    MirrorCopy(screen.Canvas(), d, picture, leftRight, !leftRight, q);
    if (drawn) drawn({d, q, d, true});
}

// A style number without a row is not a rectangle style.
bool IsRectangleStyle(int style) {
    const TStyleRow* row = FindStyle(style);
    return row && row->Route() == TStyleRoute::Rectangle;
}

// With a clip region set, the canvas copy is used so that the clip is respected; without one, the
// pixels are stretched straight into the bitmap.
void ScaledCopy(TBitmap& screen, const TRect& D, const TBitmap& src, const TRect& Q) {
    if (screen.Canvas().ClipRegion().has_value())
        screen.Canvas().CopyRect(D, src, Q);
    else
        StretchRectPixels(screen, D, src, Q);
}

// The frame lives only for this call, which lets it hold its arguments by reference. A null step
// draws nothing and yields the whole picture in place.
TRectPiece RectangleStyleStep(TRectangleStep step, const FrameGeometry& g, TBitmap& screen,
                              const TBitmap& newBitmap, const TRectangleFrame::TDrawn& drawn) {
    TRectangleFrame frame(g, screen, newBitmap, drawn);
    return step ? (frame.*step)() : frame.Whole();
}

// Expand styles squeeze the whole picture into a D that grows with X.
TRectPiece TRectangleFrame::ExpandFromRight() {
    return Last({W - X, 0, W, H}, whole);
}

TRectPiece TRectangleFrame::ExpandFromLeft() {
    return Last({0, 0, X, H}, whole);
}

// Slide styles keep D at the full picture width and move it; the part past W lies off the screen.
TRectPiece TRectangleFrame::SlideInFromRight() {
    return Last({W - X, 0, 2 * W - X, H}, whole);
}

TRectPiece TRectangleFrame::SlideInFromLeft() {
    return Last({X - W, 0, X, H}, whole);
}

// Reveal styles show the new picture unscaled over a growing area.
TRectPiece TRectangleFrame::RevealFromLeft() {
    return Same({0, 0, X, H});
}

TRectPiece TRectangleFrame::RevealFromRight() {
    return Same({W - X, 0, W, H});
}

// The first X columns are stretched over 2W - X. With W = 100 and X = 50, 50 columns span 150, so
// the screen shows about the first 33 of them; at X = W the picture stands in place.
TRectPiece TRectangleFrame::ExpandInFromRight() {
    return Last({0, 0, 2 * W - X, H}, {0, 0, X, H});
}

TRectPiece TRectangleFrame::ExpandInFromLeft() {
    return Last({X - W, 0, W, H}, {W - X, 0, W, H});
}

TRectPiece TRectangleFrame::ExpandInToMiddle() {
    return Last({X - W, 0, 2 * W - X, H}, {cx1, 0, cx2, H});
}

TRectPiece TRectangleFrame::ExpandOutFromMiddle() {
    return Last({cx1, 0, cx2, H}, whole);
}

TRectPiece TRectangleFrame::RevealOutFromMiddle() {
    return Same({cx1, 0, cx2, H});
}

TRectPiece TRectangleFrame::RevealInFromSides() {
    // Each side strip is one column wider than x2, so that the two strips meet or overlap at the
    // middle.
    p.Same({0, 0, x2 + 1, H});
    return Same({W - x2 - 1, 0, W, H});
}

TRectPiece TRectangleFrame::ExpandInFromSides() {
    // The picture's left half, up to w2 + 1, is squeezed into the left strip, and its right half,
    // from w2, into the right strip; the two halves share column w2.
    p.Piece({0, 0, x2 + 1, H}, {0, 0, w2 + 1, H});
    return Last({W - x2 - 1, 0, W, H}, {w2, 0, W, H});
}

TRectPiece TRectangleFrame::UnrollFromLeft() {
    // The roll width r is x2 while X is under W / 5, half of W - X once less than W / 5 remains,
    // and W / 10 in between. With W = 200, X = 20 gives about 10, X = 100 gives 20 and X = 190
    // gives about 5.
    const int r = X < W / 5 ? x2 : (W < W / 5 + X ? Half(W - X) : W / 10);
    const int R1 = X + r;
    // The roll lies just past the flat part and shows, mirrored, the r columns beyond it; it is
    // drawn before the flat part, which comes last.
    p.Roll({X, 0, R1, H}, true, {R1, 0, R1 + r, H});
    return Same({0, 0, X, H});
}

TRectPiece TRectangleFrame::UnrollFromRight() {
    const int E = W - X;
    // These are the same three cases with E = W - X: the first test means X < W / 5, the second W
    // - X < W / 5.
    const int r = W < W / 5 + E ? x2 : (E < W / 5 ? Half(W - X) : W / 10);
    const int L1 = E - r;
    p.Roll({L1, 0, E, H}, true, {L1 - r, 0, L1, H});
    return Same({E, 0, W, H});
}

TRectPiece TRectangleFrame::BuildUpFromRight() {
    // The part already built stays in place, and the next W / 20 columns are stretched over the
    // rest of the screen.
    p.Same({0, 0, X, H});
    return BuildUp({X, 0, W, H}, {X, 0, X + W / 20, H}, W, H);
}

TRectPiece TRectangleFrame::BuildUpFromLeft() {
    p.Same({W - X, 0, W, H});
    // Here the strip ends at W - X and starts before 0 once X passes W - W / 20; BuildUp cuts it
    // at the picture's edge.
    return BuildUp({0, 0, W - X, H}, {W - X - W / 20, 0, W - X, H}, W, H);
}

TRectPiece TRectangleFrame::ExpandFromBottom() {
    return Last({0, H - Y, W, H}, whole);
}

TRectPiece TRectangleFrame::ExpandFromTop() {
    return Last({0, 0, W, Y}, whole);
}

TRectPiece TRectangleFrame::SlideInFromBottom() {
    return Last({0, H - Y, W, 2 * H - Y}, whole);
}

TRectPiece TRectangleFrame::SlideInFromTop() {
    return Last({0, Y - H, W, Y}, whole);
}

TRectPiece TRectangleFrame::RevealFromTop() {
    return Same({0, 0, W, Y});
}

TRectPiece TRectangleFrame::RevealFromBottom() {
    return Same({0, H - Y, W, H});
}

TRectPiece TRectangleFrame::ExpandInFromBottom() {
    return Last({0, 0, W, 2 * H - Y}, {0, 0, W, Y});
}

TRectPiece TRectangleFrame::ExpandInFromTop() {
    return Last({0, Y - H, W, H}, {0, H - Y, W, H});
}

TRectPiece TRectangleFrame::ExpandInToMiddleHoriz() {
    return Last({0, Y - H, W, 2 * H - Y}, {0, cy1, W, cy2});
}

TRectPiece TRectangleFrame::ExpandOutFromMiddleHoriz() {
    return Last({0, cy1, W, cy2}, whole);
}

TRectPiece TRectangleFrame::RevealFromMiddleHoriz() {
    return Same({0, cy1, W, cy2});
}

TRectPiece TRectangleFrame::RevealInFromTopAndBottom() {
    p.Same({0, 0, W, y2 + 1});
    return Same({0, H - y2 - 1, W, H});
}

TRectPiece TRectangleFrame::ExpandInFromTopAndBottom() {
    p.Piece({0, 0, W, y2 + 1}, {0, 0, W, h2 + 1});
    return Last({0, H - y2 - 1, W, H}, {0, h2, W, H});
}

TRectPiece TRectangleFrame::UnrollFromTop() {
    // The roll height follows the same three cases as UnrollFromLeft, on H and Y.
    const int r = Y < H / 5 ? y2 : (H < H / 5 + Y ? Half(H - Y) : H / 10);
    const int B1 = Y + r;
    p.Roll({0, Y, W, B1}, false, {0, B1, W, B1 + r});
    return Same({0, 0, W, Y});
}

TRectPiece TRectangleFrame::UnrollFromBottom() {
    const int E = H - Y;
    const int r = H < H / 5 + E ? y2 : (E < H / 5 ? Half(H - Y) : H / 10);
    const int T1 = E - r;
    p.Roll({0, T1, W, E}, false, {0, T1 - r, W, T1});
    return Same({0, E, W, H});
}

TRectPiece TRectangleFrame::BuildUpFromBottom() {
    p.Same({0, 0, W, Y});
    return BuildUp({0, Y, W, H}, {0, Y, W, Y + H / 20}, W, H);
}

TRectPiece TRectangleFrame::BuildUpFromTop() {
    p.Same({0, H - Y, W, H});
    return BuildUp({0, 0, W, H - Y}, {0, H - Y - H / 20, W, H - Y}, W, H);
}

TRectPiece TRectangleFrame::ExpandFromBottomRight() {
    return Last({W - X, H - Y, W, H}, whole);
}

TRectPiece TRectangleFrame::ExpandFromTopRight() {
    return Last({W - X, 0, W, Y}, whole);
}

TRectPiece TRectangleFrame::ExpandFromTopLeft() {
    return Last({0, 0, X, Y}, whole);
}

TRectPiece TRectangleFrame::ExpandFromBottomLeft() {
    return Last({0, H - Y, X, H}, whole);
}

TRectPiece TRectangleFrame::SlideInFromBottomRight() {
    return Last({W - X, H - Y, 2 * W - X, 2 * H - Y}, whole);
}

TRectPiece TRectangleFrame::SlideInFromTopRight() {
    return Last({W - X, Y - H, 2 * W - X, Y}, whole);
}

TRectPiece TRectangleFrame::SlideInFromTopLeft() {
    return Last({X - W, Y - H, X, Y}, whole);
}

TRectPiece TRectangleFrame::SlideInFromBottomLeft() {
    return Last({X - W, H - Y, X, 2 * H - Y}, whole);
}

TRectPiece TRectangleFrame::RevealFromTopLeft() {
    return Same({0, 0, X, Y});
}

TRectPiece TRectangleFrame::RevealFromBottomLeft() {
    return Same({0, H - Y, X, H});
}

TRectPiece TRectangleFrame::RevealFromBottomRight() {
    return Same({W - X, H - Y, W, H});
}

TRectPiece TRectangleFrame::RevealFromTopRight() {
    return Same({W - X, 0, W, Y});
}

// The X by Y corner of the picture is stretched over a D that is larger than the screen and
// anchored at the same corner; at X = W and Y = H both become the whole picture.
TRectPiece TRectangleFrame::ContractToTopLeft() {
    return Last({0, 0, 2 * W - X, 2 * H - Y}, {0, 0, X, Y});
}

TRectPiece TRectangleFrame::ContractToBottomLeft() {
    return Last({0, Y - H, 2 * W - X, H}, {0, H - Y, X, H});
}

TRectPiece TRectangleFrame::ContractToBottomRight() {
    return Last({X - W, Y - H, W, H}, {W - X, H - Y, W, H});
}

TRectPiece TRectangleFrame::ContractToTopRight() {
    return Last({X - W, 0, W, 2 * H - Y}, {W - X, 0, W, Y});
}

TRectPiece TRectangleFrame::ContractToMiddle() {
    return Last({X - W, Y - H, 2 * W - X, 2 * H - Y}, {cx1, cy1, cx2, cy2});
}

TRectPiece TRectangleFrame::ExpandOutFromCentre() {
    return Last({cx1, cy1, cx2, cy2}, whole);
}

TRectPiece TRectangleFrame::RevealOutFromCentre() {
    return Same({cx1, cy1, cx2, cy2});
}

TRectPiece TRectangleFrame::RevealInToCentre() {
    // The top, bottom and left bands are drawn first, overlapping at the corners; the right band
    // is the last piece.
    p.Same({0, 0, W, y2});
    p.Same({0, H - y2, W, H});
    p.Same({0, 0, x2, H});
    return Same({W - x2, 0, W, H});
}

TRectPiece TRectangleFrame::QuartersRevealInToMiddle() {
    p.Same({0, 0, x2 + 1, y2 + 1});
    p.Same({0, H - y2 - 1, x2 + 1, H});
    p.Same({W - x2 - 1, H - y2 - 1, W, H});
    return Same({W - x2 - 1, 0, W, y2 + 1});
}

TRectPiece TRectangleFrame::QuartersExpandToMiddle() {
    // Each corner takes its quarter of the picture, split at w2 + 1 and h2 + 1, and squeezes it
    // into the growing corner area.
    p.Piece({0, 0, x2 + 1, y2 + 1}, {0, 0, w2 + 1, h2 + 1});
    p.Piece({0, H - y2, x2 + 1, H}, {0, h2 + 1, w2 + 1, H});
    p.Piece({W - x2, H - y2, W, H}, {w2 + 1, h2 + 1, W, H});
    return Last({W - x2, 0, W, y2 + 1}, {w2 + 1, 0, W, h2 + 1});
}

TRectPiece TRectangleFrame::QuartersSlideInToMiddle() {
    // The quarters enter from four sides: top-left from the left, top-right from the top,
    // bottom-right from the right and bottom-left from the bottom. Their Q rectangles reach back
    // to w2 - 1 or h2 - 1, so neighbouring quarters share two rows or columns.
    p.Piece({Half(X - W), 0, x2 + 1, h2 + 1}, {0, 0, w2 + 1, h2 + 1});
    p.Piece({w2 - 1, Half(Y - H), W, y2 + 1}, {w2 - 1, 0, W, h2 + 1});
    p.Piece({W - x2, h2 - 1, W + Half(W - X), H}, {w2 + 1, h2 - 1, W, H});
    return Last({0, H - y2, w2 + 1, H + Half(H - Y)}, {0, h2 + 1, w2 + 1, H});
}

}  // namespace vantor
