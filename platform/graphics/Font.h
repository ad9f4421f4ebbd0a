// TFont: a font description (family name, size in points at 96 dpi, colour, style flags).
// Text is rasterised by the TextRenderer; a family that is not installed falls back through
// fontconfig.
#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <string>

namespace vantor {

class TFont {
public:
    std::string Name = "Sans Serif";
    int Size = 8;  // points at 96 dpi
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    friend bool operator==(const TFont&, const TFont&) = default;
};

}  // namespace vantor
