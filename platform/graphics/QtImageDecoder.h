// TQtImageDecoder: the formats QtGui's image readers and the image-format plugins read (.bmp,
// .ico, .png, .webp, .tif), the one place besides text and metafiles where the graphics layer
// uses Qt. The reader is held to the format the extension names (no guessing from content),
// the declared size is checked against the pixel limit and against what the file's bytes could
// hold before any pixel is allocated, and the result is copied into our own bitmap. A bitmap's
// alpha is ignored, as a 24-bit bitmap has none; the alpha of the other formats (an icon's AND
// mask included) becomes the picture's mask. An icon shows its largest entry, then its deepest.
// Where the reader can decode at a reduced size and the caller wants less, it does.
#pragma once

#include "platform/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

class TQtImageDecoder {
  public:
    enum class TKind : uint8_t { Bmp, Ico, Png, Webp, Tiff };

    static TDecodedImage Decode(const uint8_t* data, size_t size, TKind kind,
                                const TDecodeOptions& options = {});
    // Reads straight from the file, so a large bitmap is never held twice in memory.
    static TDecodedImage DecodeFile(const std::string& fileName, TKind kind,
                                    const TDecodeOptions& options = {});
};

}  // namespace vantor
