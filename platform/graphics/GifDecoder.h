// TGifDecoder: the first image of a GIF87a/GIF89a file through giflib, composed onto the
// file's logical screen. Pixels of the transparent index and the screen outside the image's
// frame get mask 0, so drawing the picture over a colour-filled bitmap gives them that colour.
// Records after the first image are never read, so an animation costs one frame. A file that
// breaks off or holds corrupt data anywhere up to the end of the first image raises.
#pragma once

#include "platform/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>

namespace vantor {

class TGifDecoder {
  public:
    static TDecodedImage Decode(const uint8_t* data, size_t size,
                                const TDecodeOptions& options = {});
};

}  // namespace vantor
