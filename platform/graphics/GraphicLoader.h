// TGraphicLoader: picks the decoder by the file name's extension, compared without regard to
// case (cameras write .JPG): .jpg and .jpeg through libjpeg (turned upright by their EXIF
// orientation), .gif through giflib, .bmp, .ico, .png, .webp, .tif and .tiff through QtGui's
// readers, .wmf and .emf through the metafile libraries. Any other extension, an unreadable file,
// corrupt data or a picture above the pixel limit raises EGraphicError, and so does running out of
// memory while decoding. Nothing is replaced until a decode has fully succeeded.
#pragma once

#include "platform/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantor {

class TPicture;

enum class TGraphicFormat : uint8_t {
    gfJpeg,
    gfGif,
    gfBmp,
    gfIco,
    gfPng,
    gfWebp,
    gfTiff,
    gfWmf,
    gfEmf
};

class TGraphicLoader {
  public:
    // A picture file larger than this would hold more than the pixel limit allows anyway.
    static constexpr uint64_t MaxFileBytes = uint64_t(1) << 31;

    // The format a file name's extension names, or nullopt for an unsupported one.
    static std::optional<TGraphicFormat> FormatOf(const std::string& fileName);

    static TDecodedImage DecodeFile(const std::string& fileName,
                                    const TDecodeOptions& options = {});
    static TDecodedImage Decode(TGraphicFormat format, const uint8_t* data, size_t size,
                                const TDecodeOptions& options = {});

    // Decodes fileName and puts the result into target (one change notification); on failure
    // target keeps what it held.
    static void LoadFile(TPicture& target, const std::string& fileName,
                         const TDecodeOptions& options = {});

  private:
    static TDecodedImage DecodeAs(TGraphicFormat format, const uint8_t* data, size_t size,
                                  const TDecodeOptions& options);
};

}  // namespace vantor
