// TExifOrientation: a camera stores the picture as the sensor saw it and records in the EXIF
// Orientation tag (1..8) how to turn it upright. The tag is read with libexif (from a JPEG's
// APP1 segment, or from an EXIF block as other containers carry it) and applied to the decoded
// bitmap and its mask before anything fits or places the picture. A missing, unreadable or
// out-of-range tag counts as 1, upright.
#pragma once

#include "platform/graphics/DecodedImage.h"

#include <cstddef>
#include <cstdint>

namespace vantor {

class TExifOrientation {
  public:
    // The Orientation tag of a JPEG file held in memory.
    static int FromJpeg(const uint8_t* data, size_t size);
    // The Orientation tag of an EXIF block that starts with its TIFF header (an "Exif\0\0"
    // prefix is allowed).
    static int FromExifBlock(const uint8_t* data, size_t size);

    // Orientations 5 to 8 turn the picture a quarter, so width and height trade places.
    static bool SwapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }

    // options as a decoder of the stored (not yet upright) picture must see them: MinimumSize
    // asked and answered with width and height traded when the orientation swaps the axes.
    static TDecodeOptions ForStored(const TDecodeOptions& options, int orientation);

    // Turns image upright (bitmap and mask; FullWidth/FullHeight trade places with the axes).
    static void Apply(TDecodedImage& image, int orientation);
};

}  // namespace vantor
