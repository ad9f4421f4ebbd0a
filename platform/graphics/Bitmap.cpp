// TBitmap owns its pixels and its canvas. The canvas refers to its bitmap for life, so copies
// and moves exchange pixels only: every bitmap keeps the canvas it was born with. Sizes are
// validated in 64-bit arithmetic before any allocation, and 4-byte pixels keep 0xFF in their
// unused byte so that a 32-bit bitmap is a valid opaque RGB32 image at all times.
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/PixelKernels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

namespace vantor {

namespace {

// Bytes allocated past the last row: the pixel kernels read a 3-byte pixel as the 4-byte word
// that starts at it, and the last pixel of a bitmap must allow that too.
constexpr size_t kSlack = 4;

struct Layout {
    int Width;
    int Height;
    ptrdiff_t Pitch;
    size_t Bytes;
};

Layout CheckedLayout(int width, int height, TPixelFormat format) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int64_t pixels = int64_t(width) * int64_t(height);
    if (pixels > TBitmap::MaxPixels)
        throw std::length_error("bitmap of " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels is too large");
    const int64_t bpp = format == TPixelFormat::pf24bit ? 3 : 4;
    const int64_t pitch = (int64_t(width) * bpp + 3) & ~int64_t(3);
    return {width, height, ptrdiff_t(pitch), size_t(pitch * height)};
}

// Zeroed pixels for the layout from the allocator (the heap when null); 32-bit pixels are made
// opaque black.
TBitmap::Pixels NewPixels(const Layout& l, TPixelFormat format,
                          const std::shared_ptr<TPixelAllocator>& allocator) {
    using Pixels = TBitmap::Pixels;
    if (l.Bytes == 0) return Pixels(nullptr, TBitmap::PixelRelease{nullptr, 0});
    const size_t bytes = l.Bytes + kSlack;
    // calloc: a large block comes straight from the system already zeroed, so its pages are
    // touched first by whoever writes the pixels (a decoder's threads, say), not by a fill here.
    uint8_t* block =
        allocator ? allocator->Allocate(bytes) : static_cast<uint8_t*>(std::calloc(bytes, 1));
    if (!block) throw std::bad_alloc();
    Pixels p(block, TBitmap::PixelRelease{allocator, bytes});
    if (format == TPixelFormat::pf32bit)
        for (int y = 0; y < l.Height; ++y)
            TPixelKernels::Fill(p.get() + y * l.Pitch, l.Width, 4, clBlack);
    return p;
}

}  // namespace

void TBitmap::PixelRelease::operator()(uint8_t* block) const noexcept {
    if (Source)
        Source->Release(block, Bytes);
    else
        std::free(block);
}

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(*this)) {}

TBitmap::TBitmap(int width, int height, TPixelFormat format) : TBitmap() {
    Allocate(width, height, format);
}

TBitmap::TBitmap(const TBitmap& other) : TBitmap() {
    *this = other;
}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other) return *this;
    const Layout l = CheckedLayout(other.width_, other.height_, other.format_);
    Pixels p = NewPixels(l, TPixelFormat::pf24bit, allocator_);  // no fill: every byte is copied
    if (p) std::memcpy(p.get(), other.pixels_.get(), l.Bytes + kSlack);
    pixels_ = std::move(p);
    width_ = l.Width;
    height_ = l.Height;
    pitch_ = l.Pitch;
    format_ = other.format_;
    Transparent = other.Transparent;
    TransparentColor = other.TransparentColor;
    return *this;
}

TBitmap::TBitmap(TBitmap&& other) noexcept : TBitmap() {
    *this = std::move(other);
}

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
    if (this == &other) return *this;
    pixels_ = std::move(other.pixels_);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pitch_ = std::exchange(other.pitch_, 0);
    format_ = other.format_;
    Transparent = other.Transparent;
    TransparentColor = other.TransparentColor;
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::Allocate(int width, int height, TPixelFormat format) {
    const Layout l = CheckedLayout(width, height, format);
    pixels_ = NewPixels(l, format, allocator_);
    width_ = l.Width;
    height_ = l.Height;
    pitch_ = l.Pitch;
    format_ = format;
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    const Layout l = CheckedLayout(width, height, format_);
    Pixels p = NewPixels(l, format_, allocator_);
    const int bpp = BytesPerPixel();
    const int keepW = std::min(width, width_);
    const int keepH = std::min(height, height_);
    const TColor fill = canvas_->Brush.Color;
    for (int y = 0; p && y < l.Height; ++y) {
        uint8_t* row = p.get() + y * l.Pitch;
        int from = 0;
        if (y < keepH && keepW > 0) {
            std::memcpy(row, ScanLine(y), size_t(keepW) * bpp);
            from = keepW;
        }
        TPixelKernels::Fill(row + from * bpp, l.Width - from, bpp, fill);
    }
    pixels_ = std::move(p);
    width_ = l.Width;
    height_ = l.Height;
    pitch_ = l.Pitch;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
    if (format == format_) return;
    const Layout l = CheckedLayout(width_, height_, format);
    Pixels p = NewPixels(l, format, allocator_);
    const TPixelKernels& k =
        TPixelKernels::For(format == TPixelFormat::pf24bit ? 3 : 4, BytesPerPixel());
    for (int y = 0; p && y < height_; ++y) k.Copy(p.get() + y * l.Pitch, ScanLine(y), width_);
    pixels_ = std::move(p);
    pitch_ = l.Pitch;
    format_ = format;
}

void TBitmap::SetAllocator(std::shared_ptr<TPixelAllocator> allocator) {
    if (allocator == allocator_) return;
    allocator_ = std::move(allocator);
    const Layout l = CheckedLayout(width_, height_, format_);
    Pixels p = NewPixels(l, TPixelFormat::pf24bit, allocator_);  // no fill: every byte is copied
    if (p) std::memcpy(p.get(), pixels_.get(), l.Bytes + kSlack);
    pixels_ = std::move(p);
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
    const uint8_t* p = ScanLine(y) + ptrdiff_t(x) * BytesPerPixel();
    return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    TPixelKernels::Fill(ScanLine(y) + ptrdiff_t(x) * BytesPerPixel(), 1, BytesPerPixel(), color);
}

}  // namespace vantor
