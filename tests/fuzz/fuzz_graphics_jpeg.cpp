// Feeds arbitrary bytes to the JPEG decoder exactly as a picture file would reach it. Any
// outcome but a decoded picture or an EGraphicError (a crash, a hang, a sanitizer report) is
// a fault. The pixel limit is lowered so a forged header cannot make a single run allocate
// gigabytes; the checks are the same at any limit.
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantor::TDecodeOptions options;
    options.MaxPixels = int64_t(1) << 22;
    // Half the inputs also take the DCT-scaled road.
    if (size % 2) options.MinimumSize = [](int w, int h) { return vantor::TPoint{w / 3, h / 5}; };
    try {
        const vantor::TDecodedImage image =
            vantor::TGraphicLoader::Decode(vantor::TGraphicFormat::gfJpeg, data, size, options);
        if (!image.Mask.empty() &&
            image.Mask.size() != size_t(image.Bitmap.Width()) * size_t(image.Bitmap.Height()))
            __builtin_trap();
    } catch (const vantor::EGraphicError&) {
    }
    return 0;
}
