// Feeds arbitrary bytes to the GIF decoder (see PictureDecodeFuzz.h).
#include "tests/fuzz/PictureDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vantor::fuzz::DecodeOne(vantor::TGraphicFormat::gfGif, data, size);
}
