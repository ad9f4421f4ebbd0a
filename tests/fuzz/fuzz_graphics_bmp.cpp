// Feeds arbitrary bytes to the BMP decoder exactly as a picture file would reach it. Any
// outcome but a decoded picture or an EGraphicError (a crash, a hang, a sanitizer report) is
// a fault. The pixel limit is lowered so a forged header cannot make a single run allocate
// gigabytes; the checks are the same at any limit.
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

// Qt's readers warn on stderr about every bad offset they meet; at fuzzing rates that is
// nothing but noise.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantor::TDecodeOptions options;
    options.MaxPixels = int64_t(1) << 22;
    try {
        const vantor::TDecodedImage image =
            vantor::TGraphicLoader::Decode(vantor::TGraphicFormat::gfBmp, data, size, options);
        if (!image.Mask.empty() &&
            image.Mask.size() != size_t(image.Bitmap.Width()) * size_t(image.Bitmap.Height()))
            __builtin_trap();
    } catch (const vantor::EGraphicError&) {
    }
    return 0;
}
