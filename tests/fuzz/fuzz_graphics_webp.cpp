// Feeds arbitrary bytes to the WebP decoder (see PictureDecodeFuzz.h).
#include "tests/fuzz/PictureDecodeFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vantor::fuzz::QuietQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return vantor::fuzz::DecodeOne(vantor::TGraphicFormat::gfWebp, data, size);
}
