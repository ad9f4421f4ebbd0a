// TQtImageDecoder: Windows bitmaps (.bmp) and icons (.ico) through QtGui's image readers, the
// one place besides text where the graphics layer uses Qt. The reader is held to the format
// the extension names (no guessing from content), its size is checked before any pixel is
// allocated, and the result is copied into our own bitmap. A bitmap's alpha is ignored, as a
// 24-bit bitmap has none; an icon's AND mask or alpha becomes the picture's mask.
#pragma once

#include "platform/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

class TQtImageDecoder {
  public:
    enum class TKind : uint8_t { Bmp, Ico };

    static TDecodedImage Decode(const uint8_t* data, size_t size, TKind kind,
                                const TDecodeOptions& options = {});
    // Reads straight from the file, so a large bitmap is never held twice in memory.
    static TDecodedImage DecodeFile(const std::string& fileName, TKind kind,
                                    const TDecodeOptions& options = {});
};

}  // namespace vantor
