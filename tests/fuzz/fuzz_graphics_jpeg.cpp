// Feeds arbitrary bytes to the JPEG decoder (see PictureDecodeFuzz.h).
#include "tests/fuzz/PictureDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantor::TDecodeOptions options;
    // Half the inputs also take the DCT-scaled road, and half of those resample while they
    // decode, in one to three bands.
    if (size % 2) options.MinimumSize = [](int w, int h) { return vantor::TPoint{w / 3, h / 5}; };
    if (size % 4 == 3) {
        options.ResampleToMinimum = true;
        options.DecodeThreads = 1 + int(size / 4 % 3);
    }
    return vantor::fuzz::DecodeOne(vantor::TGraphicFormat::gfJpeg, data, size, options);
}
