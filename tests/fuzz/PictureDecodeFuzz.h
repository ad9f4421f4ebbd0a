// The body shared by the picture decoder fuzz targets: arbitrary bytes go to one decoder exactly
// as a picture file would reach it. Any outcome but a decoded picture or an EGraphicError (a crash,
// a hang, a sanitizer report) is a fault, and so is a mask that does not match the bitmap. The
// pixel limit is lowered so a forged header cannot make a single run allocate gigabytes; the
// checks are the same at any limit.
#pragma once

#include "platform/graphics/GraphicError.h"
#include "platform/graphics/GraphicLoader.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace vantor::fuzz {

// Qt's readers warn on stderr about every bad offset they meet; at fuzzing rates that is
// nothing but noise.
inline void QuietQtMessages() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

inline int DecodeOne(TGraphicFormat format, const uint8_t* data, size_t size,
                     TDecodeOptions options = {}) {
    options.MaxPixels = int64_t(1) << 22;
    try {
        const TDecodedImage image = TGraphicLoader::Decode(format, data, size, options);
        if (!image.Mask.empty() &&
            image.Mask.size() != size_t(image.Bitmap.Width()) * size_t(image.Bitmap.Height()))
            __builtin_trap();
    } catch (const EGraphicError&) {
    }
    return 0;
}

}  // namespace vantor::fuzz
