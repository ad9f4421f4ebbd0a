// The decoders themselves are the graphics layer's; here is only the choice of what gets
// flattened, which depends on the extension as written, not on the decoded content.
#include "display/GraphicFile.h"

#include "core/FileNames.h"
#include "core/StrUtils.h"
#include "display/Vantorscreen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/Picture.h"

namespace vantor {

std::string UpperExtension(const std::string& fileName) {
    return UpperCase(ExtractFileExt(fileName));
}

namespace {

TGraphicFormat FormatOrRaise(const std::string& fileName) {
    const std::optional<TGraphicFormat> format = TGraphicLoader::FormatOf(fileName);
    if (!format)
        throw EGraphicError("unsupported picture format '" + UpperExtension(fileName) +
                            "': " + fileName);
    return *format;
}

// Puts a decoded picture into target and flattens what the extension says is to be flattened.
void Take(TColor color, TPicture& target, const std::string& fileName, TDecodedImage image,
          TPoint* fullSize) {
    const std::string ext = UpperExtension(fileName);
    if (fullSize) *fullSize = {image.FullWidth, image.FullHeight};
    target.SetBitmap(std::move(image.Bitmap), std::move(image.Mask));
    if (ext == ".JPG" || ext == ".JPEG" || ext == ".BMP") return;
    TBitmap flat(target.Width(), target.Height(), TPixelFormat::pf24bit);
    flat.Canvas().Brush.Color = color;
    flat.Canvas().FillRect(flat.BoundsRect());
    target.DrawOn(flat.Canvas(), 0, 0);
    target.SetBitmap(std::move(flat));
}

}  // namespace

void LoadGraphicFile(TCustomVantorscreen& control, TPicture& target, const std::string& fileName,
                     const TDecodeOptions& options, TPoint* fullSize) {
    LoadGraphicFile(control.Color(), target, fileName, options, fullSize);
}

void LoadGraphicFile(TColor color, TPicture& target, const std::string& fileName,
                     const TDecodeOptions& options, TPoint* fullSize) {
    FormatOrRaise(fileName);
    Take(color, target, fileName, TGraphicLoader::DecodeFile(fileName, options), fullSize);
}

void LoadGraphicData(TColor color, TPicture& target, const std::string& fileName,
                     const uint8_t* data, size_t size, const TDecodeOptions& options,
                     TPoint* fullSize) {
    const TGraphicFormat format = FormatOrRaise(fileName);
    Take(color, target, fileName, TGraphicLoader::Decode(format, data, size, options), fullSize);
}

}  // namespace vantor
