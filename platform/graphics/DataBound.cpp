/*
 * Refuses a declared size that the file's bytes cannot encode by throwing EGraphicError.
 * Non-positive or small sizes pass unchecked.
 */
#include "platform/graphics/DataBound.h"

#include "platform/graphics/GraphicError.h"

namespace vantor {

void TDataBound::Check(const std::string& format, int64_t width, int64_t height, int64_t bytes,
                       int64_t pixelsPerByte) {
    if (width <= 0 || height <= 0) return;
    const int64_t pixels = width * height;
    if (pixels <= FreePixels) return;
    // A negative byte count never passes here. For example, 16000 x 16000 at 512 pixels per byte
    // needs 500000 bytes.
    if (bytes >= 0 && pixels / pixelsPerByte <= bytes) return;
    throw EGraphicError(format + " declares " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels, more than its " + std::to_string(bytes) +
                        " bytes can hold");
}

}  // namespace vantor
