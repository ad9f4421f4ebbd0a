// The pixel mapping is written once, as "which source pixel lands at (x, y)", for all eight
// tags; bitmap and mask go through the same mapping, row by row of the destination.
#include "platform/graphics/ExifOrientation.h"

#include <libexif/exif-data.h>

#include <cstring>
#include <vector>

namespace vantor {
namespace {

// Takes over the caller's reference to exif and drops it before returning, so each caller passes a
// freshly created ExifData. Null, or a tag that is not a SHORT in 1..8, gives 1.
int OrientationOf(ExifData* exif) {
    if (!exif) return 1;
    int orientation = 1;
    if (ExifEntry* e = exif_data_get_entry(exif, EXIF_TAG_ORIENTATION)) {
        // The entry must hold at least two bytes before exif_get_short reads them.
        if (e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->data && e->size >= 2) {
            const int v = exif_get_short(e->data, exif_data_get_byte_order(exif));
            if (v >= 1 && v <= 8) orientation = v;
        }
    }
    exif_data_unref(exif);
    return orientation;
}

// Where the source pixel for destination (x, y) lies, for a w x h source.
inline void SourceOf(int orientation, int x, int y, int w, int h, int& sx, int& sy) {
    switch (orientation) {
        case 2:
            sx = w - 1 - x, sy = y;
            break;
        case 3:
            sx = w - 1 - x, sy = h - 1 - y;
            break;
        case 4:
            sx = x, sy = h - 1 - y;
            break;
        case 5:
            sx = y, sy = x;
            break;
        // For example, with a 4 x 3 source and a 3-wide output, destination row 0 reads source
        // column 0 from row 2 up to row 0. The left column, bottom first, becomes the top row.
        case 6:
            sx = y, sy = h - 1 - x;
            break;
        case 7:
            sx = w - 1 - y, sy = h - 1 - x;
            break;
        case 8:
            sx = w - 1 - y, sy = x;
            break;
        default:
            sx = x, sy = y;
            break;
    }
}

}  // namespace

int TExifOrientation::FromJpeg(const uint8_t* data, size_t size) {
    // Larger sizes are refused so the count fits the unsigned length libexif takes.
    if (!data || size < 4 || size > 0x7FFFFFFF) return 1;
    // libexif walks the JPEG's leading markers itself and stops at the first that is not an
    // application segment.
    return OrientationOf(exif_data_new_from_data(data, unsigned(size)));
}

int TExifOrientation::FromExifBlock(const uint8_t* data, size_t size) {
    static const uint8_t Prefix[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (!data || size < 8 || size > 0x7FFFFFF0) return 1;
    if (size >= 6 && std::memcmp(data, Prefix, 6) == 0)
        return OrientationOf(exif_data_new_from_data(data, unsigned(size)));
    // A block without the prefix gets it prepended in a copy, so both accepted forms reach libexif
    // alike.
    std::vector<uint8_t> block(Prefix, Prefix + 6);
    block.insert(block.end(), data, data + size);
    return OrientationOf(exif_data_new_from_data(block.data(), unsigned(block.size())));
}

TDecodeOptions TExifOrientation::ForStored(const TDecodeOptions& options, int orientation) {
    TDecodeOptions stored = options;
    if (SwapsAxes(orientation) && options.MinimumSize) {
        // For example, with orientation 6 and a stored 4000 x 3000 picture, wanted is asked with
        // 3000 x 4000. An upright answer of 750 x 1000 reaches the decoder as 1000 x 750.
        stored.MinimumSize = [wanted = options.MinimumSize](int w, int h) {
            const TPoint upright = wanted(h, w);
            return TPoint{upright.Y, upright.X};
        };
    }
    return stored;
}

void TExifOrientation::Apply(TDecodedImage& image, int orientation) {
    if (orientation < 2 || orientation > 8 || image.Bitmap.Empty()) return;
    const TBitmap& src = image.Bitmap;
    const int w = src.Width(), h = src.Height();
    const bool swap = SwapsAxes(orientation);
    const int ow = swap ? h : w, oh = swap ? w : h;
    TBitmap out(ow, oh, TPixelFormat::pf24bit);
    // The mask stays empty for an opaque image. Otherwise the source mask is read as w bytes per
    // row.
    std::vector<uint8_t> mask(image.Mask.empty() ? 0 : size_t(ow) * size_t(oh));
    int sx = 0, sy = 0;
    for (int y = 0; y < oh; ++y) {
        uint8_t* row = out.ScanLine(y);
        for (int x = 0; x < ow; ++x) {
            SourceOf(orientation, x, y, w, h, sx, sy);
            std::memcpy(row + 3 * ptrdiff_t(x), src.ScanLine(sy) + 3 * ptrdiff_t(sx), 3);
            if (!mask.empty())
                mask[size_t(y) * size_t(ow) + size_t(x)] =
                    image.Mask[size_t(sy) * size_t(w) + size_t(sx)];
        }
    }
    // src refers to image.Bitmap, so it shows the new bitmap from here on.
    image.Bitmap = std::move(out);
    image.Mask = std::move(mask);
    if (swap) std::swap(image.FullWidth, image.FullHeight);
}

}  // namespace vantor
