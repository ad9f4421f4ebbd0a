// TJpegDecoder: JPEG through libjpeg, straight into blue-green-red rows. libjpeg reports fatal
// errors by calling an exit routine; ours jumps back into the small function that made the
// call, so a broken file ends in an EGraphicError instead of ending the process. A file that
// stops early (truncated download, damaged tail) keeps every row libjpeg could decode; libjpeg
// itself fills blocks it has no data for with mid grey, and rows that a fatal error left
// unwritten get the same grey (0x80), so a damaged picture shows one uniform grey below
// what survived.
#pragma once

#include "platform/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>

namespace vantor {

class TJpegDecoder {
  public:
    // Decodes a whole JPEG file held in memory. Raises EGraphicError when nothing could be
    // decoded or the picture is larger than options.MaxPixels at full scale.
    static TDecodedImage Decode(const uint8_t* data, size_t size,
                                const TDecodeOptions& options = {});

    // The DCT scale in eighths of the full size (1, 2, 4 or 8) that shrinks a fullWidth x
    // fullHeight picture the most while keeping it at least minimum.X wide and minimum.Y high.
    // Only the halving steps have vectorised inverse transforms in libjpeg-turbo: a 6000 x 4000
    // photo decodes faster at full scale than at 7/8, and at 1/2 about as fast as at 3/8, so
    // the resampler does the finer steps.
    static int ScaleEighths(int fullWidth, int fullHeight, TPoint minimum);
};

}  // namespace vantor
