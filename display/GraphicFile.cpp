// The decoders themselves are the graphics layer's; here is only the choice of what gets
// flattened, which depends on the extension as written, not on the decoded content.
#include "display/GraphicFile.h"

#include "display/Vantorscreen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/graphics/Picture.h"

#include <cctype>

namespace vantor {

std::string UpperExtension(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = fileName.substr(dot);
    for (char& ch : ext) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return ext;
}

void LoadGraphicFile(TCustomVantorscreen& control, TPicture& target, const std::string& fileName,
                     const TDecodeOptions& options, TPoint* fullSize) {
    const std::string ext = UpperExtension(fileName);
    if (!TGraphicLoader::FormatOf(fileName))
        throw EGraphicError("unsupported picture format '" + ext + "': " + fileName);
    TDecodedImage image = TGraphicLoader::DecodeFile(fileName, options);
    if (fullSize) *fullSize = {image.FullWidth, image.FullHeight};
    target.SetBitmap(std::move(image.Bitmap), std::move(image.Mask));
    if (ext == ".JPG" || ext == ".JPEG" || ext == ".BMP") return;
    TBitmap flat(target.Width(), target.Height(), TPixelFormat::pf24bit);
    flat.Canvas().Brush.Color = control.Color();
    flat.Canvas().FillRect(flat.BoundsRect());
    target.DrawOn(flat.Canvas(), 0, 0);
    target.SetBitmap(std::move(flat));
}

}  // namespace vantor
