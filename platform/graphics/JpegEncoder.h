// TJpegEncoder: writes a 24-bit bitmap as a baseline JPEG file through libjpeg. The bitmap's rows
// are blue, green, red, which libjpeg takes as they are (JCS_EXT_BGR), so nothing is copied. The
// tools that make pictures and the tests and benchmarks that need JPEG files on the fly all write
// through here. libjpeg's fatal errors jump back into the one small function that made the call,
// as in TJpegDecoder, so a failed write ends in an EGraphicError, never in an exit.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <string>

namespace vantor {

class TJpegEncoder {
  public:
    // Writes bitmap to path at quality (1 to 100). Raises EGraphicError when the bitmap is empty
    // or not 24-bit, the file cannot be created or written, or libjpeg fails.
    static void SaveToFile(const TBitmap& bitmap, const std::string& path, int quality);
};

}  // namespace vantor
