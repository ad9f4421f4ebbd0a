// Text goes through Qt's font rasteriser, painting straight onto the bitmap's own pixels: a
// 24-bit bitmap is wrapped as a QImage in Format_BGR888 (the same byte order), a 32-bit one as
// Format_RGB32, both with the bitmap's pitch, so no copy is made and nothing but the glyphs
// changes (a transparent background). The canvas clip becomes the painter's clip.
//
// QFont and QFontMetrics need a QGuiApplication for the font database. Programs with a window
// create theirs first; command-line tools and tests that only draw into bitmaps have none, so
// one is created here on first use with the "offscreen" platform, which needs no display
// server. It lives until the process ends and is destroyed with the other statics, which also
// releases what fontconfig holds for it.
#include "platform/graphics/TextRenderer.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vantor {
namespace {

// Past this many pixels a glyph is larger than any screen.
constexpr int MaxPixelSize = 4096;
constexpr int FarAway = 1 << 24;

void EnsureGuiApplication() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (QCoreApplication::instance())
        throw std::logic_error("text needs a QGuiApplication, not a plain QCoreApplication");
    static int argc = 3;
    static char arg0[] = "vantor";
    static char arg1[] = "-platform";
    static char arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static const std::unique_ptr<QGuiApplication> app =
        std::make_unique<QGuiApplication>(argc, argv);
}

QFont MakeFont(const TFont& font) {
    QFont q(QString::fromStdString(font.Name));
    // Points at 96 dots per inch, whatever the screen says.
    const int points = font.Size < 0 ? -font.Size : font.Size;
    q.setPixelSize(std::clamp(MulDiv(points, 96, 72), 1, MaxPixelSize));
    q.setBold(font.Bold);
    q.setItalic(font.Italic);
    q.setUnderline(font.Underline);
    q.setStrikeOut(font.StrikeOut);
    return q;
}

}  // namespace

void TextRenderer::EnsureApplication() {
    EnsureGuiApplication();
}

TPoint TextRenderer::TextExtent(const TFont& font, const std::string& text) {
    EnsureGuiApplication();
    const QFontMetrics metrics(MakeFont(font));
    return {metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size()))),
            metrics.height()};
}

void TextRenderer::TextOut(TCanvas& canvas, const TFont& font, int x, int y,
                           const std::string& text) {
    if (text.empty()) return;
    EnsureGuiApplication();
    TCanvasLock lock(canvas);
    TBitmap& bmp = canvas.Target();
    // Text starting right of or below the bitmap cannot show; far to the left or above, the
    // coordinates would only overflow inside the rasteriser.
    if (bmp.Empty() || x >= bmp.Width() || y >= bmp.Height() || x < -FarAway || y < -FarAway)
        return;

    QRegion clip;
    if (canvas.ClipRegion()) {
        std::vector<QRect> rects;
        canvas.ClipRegion()->ForEachRect(
            [&](const TRect& r) { rects.emplace_back(r.Left, r.Top, r.Width(), r.Height()); });
        if (rects.empty()) return;
        clip.setRects(rects.data(), int(rects.size()));
    }

    const QImage::Format format =
        bmp.PixelFormat() == TPixelFormat::pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32;
    QImage view(bmp.Bits(), bmp.Width(), bmp.Height(), qsizetype(bmp.Pitch()), format);
    const QFont qfont = MakeFont(font);
    QPainter painter(&view);
    if (canvas.ClipRegion()) painter.setClipRegion(clip);
    painter.setFont(qfont);
    painter.setPen(QColor(GetRValue(font.Color), GetGValue(font.Color), GetBValue(font.Color)));
    const QFontMetrics metrics(qfont);
    painter.drawText(QPoint(x, y + metrics.ascent()),
                     QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace vantor
