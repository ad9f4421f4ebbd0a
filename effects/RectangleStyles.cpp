// One switch holds the geometry of all 57 styles, each case reading like a row of the style
// table: the earlier pieces it draws, then the last piece it returns. The unroll styles draw
// their roll through MirrorCopy; the build-up styles cut their stretched strip to the picture.
#include "effects/RectangleStyles.h"

#include "effects/MirrorCopy.h"
#include "effects/FrameKernels.h"
#include "platform/graphics/Canvas.h"

namespace vantor {

namespace {

TRectPiece Last(const TRect& d, const TRect& q) {
    return {d, q, d};
}
TRectPiece Same(const TRect& d) {
    return {d, d, d};
}

// Cuts Q to the picture and D in the same proportion along each axis; the cut-off part of D is
// left to OldBitmap. An uncut piece comes back unchanged.
TRectPiece BuildUp(const TRect& d, const TRect& q, int W, int H) {
    const TRect cq = q.Intersect({0, 0, W, H});
    if (cq.IsEmpty()) return {{d.Left, d.Top, d.Left, d.Top}, {}, d};
    TRect cd;
    cd.Left = d.Left + MulDiv(cq.Left - q.Left, d.Width(), q.Width());
    cd.Right = d.Left + MulDiv(cq.Right - q.Left, d.Width(), q.Width());
    cd.Top = d.Top + MulDiv(cq.Top - q.Top, d.Height(), q.Height());
    cd.Bottom = d.Top + MulDiv(cq.Bottom - q.Top, d.Height(), q.Height());
    return {cd, cq, d};
}

struct Pieces {
    TBitmap& screen;
    const TBitmap& picture;
    const std::function<void(const TRectPiece&)>& drawn;

    void Piece(const TRect& d, const TRect& q) {
        ScaledCopy(screen, d, picture, q);
        if (drawn) drawn({d, q, d});
    }
    void Same(const TRect& d) { Piece(d, d); }
    void Roll(const TRect& d, bool leftRight, const TRect& q) {
        MirrorCopy(screen.Canvas(), d, picture, leftRight, !leftRight, q);
        if (drawn) drawn({d, q, d, true});
    }
};

}  // namespace

bool IsRectangleStyle(int style) {
    return style >= 1 && style <= 57;
}

void ScaledCopy(TBitmap& screen, const TRect& D, const TBitmap& src, const TRect& Q) {
    if (screen.Canvas().ClipRegion().has_value())
        screen.Canvas().CopyRect(D, src, Q);
    else
        StretchRectPixels(screen, D, src, Q);
}

TRectPiece RectangleStyleStep(int style, const FrameGeometry& g, TBitmap& screen,
                              const TBitmap& newBitmap,
                              const std::function<void(const TRectPiece&)>& drawn) {
    const int W = g.W, H = g.H, X = g.X, Y = g.Y;
    const int x2 = Half(X), y2 = Half(Y), w2 = Half(W), h2 = Half(H);
    const int cx1 = Half(W - X), cx2 = Half(W + X), cy1 = Half(H - Y), cy2 = Half(H + Y);
    const TRect whole{0, 0, W, H};
    Pieces p{screen, newBitmap, drawn};

    // One line per row of the style table.
    // clang-format off
    switch (style) {
        case 1: return Last({W - X, 0, W, H}, whole);
        case 2: return Last({0, 0, X, H}, whole);
        case 3: return Last({W - X, 0, 2 * W - X, H}, whole);
        case 4: return Last({X - W, 0, X, H}, whole);
        case 5: return Same({0, 0, X, H});
        case 6: return Same({W - X, 0, W, H});
        case 7: return Last({0, 0, 2 * W - X, H}, {0, 0, X, H});
        case 8: return Last({X - W, 0, W, H}, {W - X, 0, W, H});
        case 9: return Last({X - W, 0, 2 * W - X, H}, {cx1, 0, cx2, H});
        case 10: return Last({cx1, 0, cx2, H}, whole);
        case 11: return Same({cx1, 0, cx2, H});
        case 12:
            p.Same({0, 0, x2 + 1, H});
            return Same({W - x2 - 1, 0, W, H});
        case 13:
            p.Piece({0, 0, x2 + 1, H}, {0, 0, w2 + 1, H});
            return Last({W - x2 - 1, 0, W, H}, {w2, 0, W, H});
        case 14: {
            const int r = X < W / 5 ? x2 : (W < W / 5 + X ? Half(W - X) : W / 10);
            const int R1 = X + r;
            p.Roll({X, 0, R1, H}, true, {R1, 0, R1 + r, H});
            return Same({0, 0, X, H});
        }
        case 15: {
            const int E = W - X;
            const int r = W < W / 5 + E ? x2 : (E < W / 5 ? Half(W - X) : W / 10);
            const int L1 = E - r;
            p.Roll({L1, 0, E, H}, true, {L1 - r, 0, L1, H});
            return Same({E, 0, W, H});
        }
        case 16:
            p.Same({0, 0, X, H});
            return BuildUp({X, 0, W, H}, {X, 0, X + W / 20, H}, W, H);
        case 17:
            p.Same({W - X, 0, W, H});
            return BuildUp({0, 0, W - X, H}, {W - X - W / 20, 0, W - X, H}, W, H);
        case 18: return Last({0, H - Y, W, H}, whole);
        case 19: return Last({0, 0, W, Y}, whole);
        case 20: return Last({0, H - Y, W, 2 * H - Y}, whole);
        case 21: return Last({0, Y - H, W, Y}, whole);
        case 22: return Same({0, 0, W, Y});
        case 23: return Same({0, H - Y, W, H});
        case 24: return Last({0, 0, W, 2 * H - Y}, {0, 0, W, Y});
        case 25: return Last({0, Y - H, W, H}, {0, H - Y, W, H});
        case 26: return Last({0, Y - H, W, 2 * H - Y}, {0, cy1, W, cy2});
        case 27: return Last({0, cy1, W, cy2}, whole);
        case 28: return Same({0, cy1, W, cy2});
        case 29:
            p.Same({0, 0, W, y2 + 1});
            return Same({0, H - y2 - 1, W, H});
        case 30:
            p.Piece({0, 0, W, y2 + 1}, {0, 0, W, h2 + 1});
            return Last({0, H - y2 - 1, W, H}, {0, h2, W, H});
        case 31: {
            const int r = Y < H / 5 ? y2 : (H < H / 5 + Y ? Half(H - Y) : H / 10);
            const int B1 = Y + r;
            p.Roll({0, Y, W, B1}, false, {0, B1, W, B1 + r});
            return Same({0, 0, W, Y});
        }
        case 32: {
            const int E = H - Y;
            const int r = H < H / 5 + E ? y2 : (E < H / 5 ? Half(H - Y) : H / 10);
            const int T1 = E - r;
            p.Roll({0, T1, W, E}, false, {0, T1 - r, W, T1});
            return Same({0, E, W, H});
        }
        case 33:
            p.Same({0, 0, W, Y});
            return BuildUp({0, Y, W, H}, {0, Y, W, Y + H / 20}, W, H);
        case 34:
            p.Same({0, H - Y, W, H});
            return BuildUp({0, 0, W, H - Y}, {0, H - Y - H / 20, W, H - Y}, W, H);
        case 35: return Last({W - X, H - Y, W, H}, whole);
        case 36: return Last({W - X, 0, W, Y}, whole);
        case 37: return Last({0, 0, X, Y}, whole);
        case 38: return Last({0, H - Y, X, H}, whole);
        case 39: return Last({W - X, H - Y, 2 * W - X, 2 * H - Y}, whole);
        case 40: return Last({W - X, Y - H, 2 * W - X, Y}, whole);
        case 41: return Last({X - W, Y - H, X, Y}, whole);
        case 42: return Last({X - W, H - Y, X, 2 * H - Y}, whole);
        case 43: return Same({0, 0, X, Y});
        case 44: return Same({0, H - Y, X, H});
        case 45: return Same({W - X, H - Y, W, H});
        case 46: return Same({W - X, 0, W, Y});
        case 47: return Last({0, 0, 2 * W - X, 2 * H - Y}, {0, 0, X, Y});
        case 48: return Last({0, Y - H, 2 * W - X, H}, {0, H - Y, X, H});
        case 49: return Last({X - W, Y - H, W, H}, {W - X, H - Y, W, H});
        case 50: return Last({X - W, 0, W, 2 * H - Y}, {W - X, 0, W, Y});
        case 51: return Last({X - W, Y - H, 2 * W - X, 2 * H - Y}, {cx1, cy1, cx2, cy2});
        case 52: return Last({cx1, cy1, cx2, cy2}, whole);
        case 53: return Same({cx1, cy1, cx2, cy2});
        case 54:
            p.Same({0, 0, W, y2});
            p.Same({0, H - y2, W, H});
            p.Same({0, 0, x2, H});
            return Same({W - x2, 0, W, H});
        case 55:
            p.Same({0, 0, x2 + 1, y2 + 1});
            p.Same({0, H - y2 - 1, x2 + 1, H});
            p.Same({W - x2 - 1, H - y2 - 1, W, H});
            return Same({W - x2 - 1, 0, W, y2 + 1});
        case 56:
            p.Piece({0, 0, x2 + 1, y2 + 1}, {0, 0, w2 + 1, h2 + 1});
            p.Piece({0, H - y2, x2 + 1, H}, {0, h2 + 1, w2 + 1, H});
            p.Piece({W - x2, H - y2, W, H}, {w2 + 1, h2 + 1, W, H});
            return Last({W - x2, 0, W, y2 + 1}, {w2 + 1, 0, W, h2 + 1});
        case 57:
            p.Piece({Half(X - W), 0, x2 + 1, h2 + 1}, {0, 0, w2 + 1, h2 + 1});
            p.Piece({w2 - 1, Half(Y - H), W, y2 + 1}, {w2 - 1, 0, W, h2 + 1});
            p.Piece({W - x2, h2 - 1, W + Half(W - X), H}, {w2 + 1, h2 - 1, W, H});
            return Last({0, H - y2, w2 + 1, H + Half(H - Y)}, {0, h2 + 1, w2 + 1, H});
        default: return Last(whole, whole);
    }
    // clang-format on
}

}  // namespace vantor
