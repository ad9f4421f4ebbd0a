// TDataBound: refuses a picture whose header declares more pixels than the rest of its file
// could describe, before a single pixel is allocated. Each format has a densest coding (deflate
// expands at most 1032-fold, a JPEG block costs at least a bit, an LZW code yields at most a
// few thousand pixels), so a file of n bytes can hold at most n times that many pixels; a
// forged header on a tiny file (16000 x 16000 in a few hundred bytes) ends here instead of in
// gigabytes of memory. Pictures up to FreePixels are always let through: they cost little
// whatever their data, and very flat small pictures may legitimately compress beyond the bound.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

class TDataBound {
  public:
    static constexpr int64_t FreePixels = int64_t(1) << 22;

    // Densest codings, in pixels per byte of file.
    static constexpr int64_t JpegPixelsPerByte = 8 * 64;       // one bit per 8 x 8 block
    static constexpr int64_t DeflatePixelsPerByte = 8 * 1032;  // 1-bit pixels, best deflate
    static constexpr int64_t LzwPixelsPerByte = 4 * 4096;      // 2-bit codes, longest string
    static constexpr int64_t RunLengthPixelsPerByte = 128;     // 255 pixels in two bytes
    static constexpr int64_t WebpPixelsPerByte = int64_t(1) << 15;
    static constexpr int64_t TiffPixelsPerByte = int64_t(1) << 15;

    // Raises EGraphicError when width x height pixels cannot come from bytes bytes at the given
    // density.
    static void Check(const std::string& format, int64_t width, int64_t height, int64_t bytes,
                      int64_t pixelsPerByte);
};

}  // namespace vantor
