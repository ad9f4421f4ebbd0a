// TextRenderer: measures and draws one line of text in a TFont onto a 24-bit bitmap through
// Qt's font rasteriser, with a transparent background, honouring the canvas clip.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsTypes.h"

#include <string>

namespace vantor {

class TCanvas;

class TextRenderer {
public:
    // Width and height of text (UTF-8) in font, as the platform's text extent gives them.
    static TPoint TextExtent(const TFont& font, const std::string& text);
    // Draws text with its top-left corner at (x, y).
    static void TextOut(TCanvas& canvas, const TFont& font, int x, int y, const std::string& text);
    // Makes sure a QGuiApplication exists (the offscreen one when the program has none), as
    // everything that rasterises text through Qt needs one.
    static void EnsureApplication();
};

}  // namespace vantor
