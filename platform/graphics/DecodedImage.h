// TDecodedImage: what every decoder hands back, a 24-bit bitmap plus an optional coverage mask
// (the form TPicture::SetBitmap takes), and TDecodeOptions, the limits and hints a caller
// passes in. Decoders fill a fresh TDecodedImage, so a failed decode leaves nothing behind.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsTypes.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace vantor {

struct TDecodedImage {
    TBitmap Bitmap;             // 24-bit
    std::vector<uint8_t> Mask;  // Width * Height coverage bytes, empty when fully opaque
    int FullWidth = 0;          // the picture's own size before any decode-time scaling
    int FullHeight = 0;
};

struct TDecodeOptions {
    // Pictures whose decoded size exceeds this many pixels are refused (never more than a
    // bitmap can hold, whatever is set here).
    int64_t MaxPixels = TBitmap::MaxPixels;
    int64_t PixelLimit() const { return std::min(MaxPixels, TBitmap::MaxPixels); }
    // Given the picture's full size, the smallest size the decoded image may have. A JPEG then
    // decodes at the coarsest fast DCT scale (1/8, 1/4, 1/2) that still reaches it in both
    // directions, a metafile is drawn at that size, and a reader that can scale while reading
    // (PNG) does. Unset: full scale.
    std::function<TPoint(int fullWidth, int fullHeight)> MinimumSize;
    // JPEG only: the image comes back at exactly MinimumSize, resampled (as TResampler::Resize
    // does) while it is decoded, so the larger decoded picture is never held whole.
    bool ResampleToMinimum = false;
    // How many threads such a resampled JPEG decode may use, each decoding a band of rows;
    // 0: as many as the machine has cores, at most four.
    int DecodeThreads = 0;
    // Turn the picture upright by the orientation its EXIF data records (JPEG, TIFF, WebP).
    // MinimumSize is then asked with the upright size.
    bool ApplyOrientation = true;
    // Set from another thread to give the load up: a JPEG stops within a few rows and the
    // load raises EDecodeCancelled. Other formats finish their decode first.
    const std::atomic<bool>* Cancel = nullptr;
    bool Cancelled() const { return Cancel && Cancel->load(std::memory_order_relaxed); }
};

}  // namespace vantor
