// TBitmap: an owned block of pixels with an explicit pitch. 24-bit pixels are blue, green, red
// (3 bytes); 32-bit pixels are blue, green, red, unused (QImage::Format_RGB32 layout). Rows run
// top-down and every row's pitch is rounded up to 4 bytes. Sizes are checked for overflow
// before allocating; a bitmap of more than MaxPixels pixels is refused with std::length_error.
// Pixel loops go through ScanLine(y). A few bytes of slack follow the last row, so a 3-byte pixel
// may be read as a 4-byte word anywhere. 32-bit bitmaps keep 0xFF in the unused byte (opaque).
#pragma once

#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/PixelAllocator.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vantor {

class TCanvas;

enum class TPixelFormat : uint8_t { pf24bit, pf32bit };

class TBitmap {
public:
    static constexpr int64_t MaxPixels = int64_t(1) << 28;

    TBitmap();
    // A new bitmap is black.
    explicit TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);
    TBitmap(const TBitmap& other);             // deep copy of pixels and transparency
    TBitmap& operator=(const TBitmap& other);  // deep copy; the canvas stays this bitmap's
    TBitmap(TBitmap&& other) noexcept;
    TBitmap& operator=(TBitmap&& other) noexcept;
    ~TBitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    TRect BoundsRect() const { return {0, 0, width_, height_}; }

    TPixelFormat PixelFormat() const { return format_; }
    // Converts the content to the new format (24 <-> 32 bits).
    void SetPixelFormat(TPixelFormat format);
    int BytesPerPixel() const { return format_ == TPixelFormat::pf24bit ? 3 : 4; }
    ptrdiff_t Pitch() const { return pitch_; }

    uint8_t* ScanLine(int y) { return pixels_.get() + ptrdiff_t(y) * pitch_; }
    const uint8_t* ScanLine(int y) const { return pixels_.get() + ptrdiff_t(y) * pitch_; }
    uint8_t* Bits() { return pixels_.get(); }
    const uint8_t* Bits() const { return pixels_.get(); }

    // Resizes, keeping the top-left content; the added area is filled with Canvas().Brush.Color.
    // A negative size counts as 0.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    // The colour at (x, y), 0x00BBGGRR; for tests and slow paths only.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // When Transparent is set, drawing this bitmap skips pixels of TransparentColor.
    bool Transparent = false;
    TColor TransparentColor = clBlack;

    TCanvas& Canvas() { return *canvas_; }

    // Where this bitmap's pixel memory comes from; nullptr is the heap. Like the canvas, the
    // allocator belongs to the bitmap, not to its content: copies and moves keep their own.
    // Setting another allocator moves the current pixels into memory from it.
    TPixelAllocator* Allocator() const { return allocator_.get(); }
    void SetAllocator(std::shared_ptr<TPixelAllocator> allocator);

    // Pixel memory that frees itself through the allocator it came from (kept alive).
    struct PixelRelease {
        std::shared_ptr<TPixelAllocator> Source;
        size_t Bytes;
        void operator()(uint8_t* block) const noexcept;
    };
    using Pixels = std::unique_ptr<uint8_t[], PixelRelease>;

private:
    void Allocate(int width, int height, TPixelFormat format);

    int width_ = 0;
    int height_ = 0;
    TPixelFormat format_ = TPixelFormat::pf24bit;
    ptrdiff_t pitch_ = 0;
    std::shared_ptr<TPixelAllocator> allocator_;
    Pixels pixels_;
    std::unique_ptr<TCanvas> canvas_;
};

}  // namespace vantor
