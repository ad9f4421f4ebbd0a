// LoadGraphicFile: reads a picture file into a picture container by its extension and flattens
// it onto the control's colour, the loader that both the picture preparation and the runner
// (for the frame background) use. JPEG and BMP stay as decoded; every other format (GIF, icons,
// PNG, WebP, TIFF, metafiles) is drawn over a bitmap filled with the control's Color, so its
// transparent parts (a metafile's undrawn page) take that colour. Raises EGraphicError on any
// failure; Target is then unchanged.
#pragma once

#include "platform/graphics/DecodedImage.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

class TCustomVantorscreen;
class TPicture;

// fullSize, when given, receives the picture's own size (a JPEG decoded at a DCT scale that
// options allowed is smaller than that).
void LoadGraphicFile(TCustomVantorscreen& control, TPicture& target, const std::string& fileName,
                     const TDecodeOptions& options = {}, TPoint* fullSize = nullptr);
// The same with the control's colour given; touches no control, so it may run on any thread.
void LoadGraphicFile(TColor color, TPicture& target, const std::string& fileName,
                     const TDecodeOptions& options = {}, TPoint* fullSize = nullptr);

// The same for a picture already in memory (an unscrambled picture, say); fileName only names
// the format by its extension.
void LoadGraphicData(TCustomVantorscreen& control, TPicture& target, const std::string& fileName,
                     const uint8_t* data, size_t size, const TDecodeOptions& options = {},
                     TPoint* fullSize = nullptr);

// The same for a picture already in memory (an unscrambled picture, say); fileName only names
// the format by its extension. Touches no control, so it may run on any thread.
void LoadGraphicData(TColor color, TPicture& target, const std::string& fileName,
                     const uint8_t* data, size_t size, const TDecodeOptions& options = {},
                     TPoint* fullSize = nullptr);

// The file name's extension with its dot, in upper case ("" when there is none).
std::string UpperExtension(const std::string& fileName);

}  // namespace vantor
