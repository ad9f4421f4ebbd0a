// TBitmap: layout, size checks, resizing with the brush colour, format conversion and copies.
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>

namespace vantor {
namespace {

// Gives each pixel a colour built from its position, so resize, conversion and copy checks can
// tell which pixels kept their place. For example, (1, 2) gives red 19, green 37, blue 0x5A.
// Positions stay distinct while x and y are below 16, since the bytes wrap past that.
constexpr TColor Code(int x, int y) {
    return RGB(uint8_t(x * 16 + 3), uint8_t(y * 16 + 5), 0x5A);
}

void Paint(TBitmap& b) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, Code(x, y));
}

TEST(Bitmap, RowsArePaddedToFourBytesAndStartBlack) {
    struct Row {
        int Width;
        TPixelFormat Format;
        ptrdiff_t Pitch;
    };
    // Expected pitch is the row's byte width rounded up to a multiple of four. A 24-bit width of 1
    // needs 3 bytes, so the pitch is 4. A width of 5 needs 15, so 16. At 32 bits, width 3 is
    // already 12.
    for (const Row& r : {Row{1, TPixelFormat::pf24bit, 4}, Row{2, TPixelFormat::pf24bit, 8},
                         Row{3, TPixelFormat::pf24bit, 12}, Row{4, TPixelFormat::pf24bit, 12},
                         Row{5, TPixelFormat::pf24bit, 16}, Row{3, TPixelFormat::pf32bit, 12}}) {
        TBitmap b(r.Width, 3, r.Format);
        EXPECT_EQ(b.Pitch(), r.Pitch) << r.Width;
        // Rows two apart must sit exactly two pitches apart, so scan lines follow the padded
        // layout.
        EXPECT_EQ(b.ScanLine(2) - b.ScanLine(0), 2 * r.Pitch);
        // New bitmaps are black (preparation relies on it instead of filling black).
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < r.Width; ++x) EXPECT_EQ(b.Pixel(x, y), clBlack) << x << "," << y;
    }
    // A negative width gives an empty bitmap reporting width 0 rather than throwing.
    TBitmap none(-4, 7);
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.Width(), 0);
}

TEST(Bitmap, OversizedBitmapsAreRefusedBeforeAllocating) {
    // One column more than 16384 x 16384 must already be refused with length_error.
    EXPECT_THROW(TBitmap((1 << 14) + 1, 1 << 14), std::length_error);
    // A product that wraps around in 32 bits must still be refused.
    EXPECT_THROW(TBitmap(65536, 65536), std::length_error);
    EXPECT_THROW(TBitmap(INT32_MAX, INT32_MAX, TPixelFormat::pf32bit), std::length_error);
    TBitmap b(2, 2);
    Paint(b);
    // The refused resize must leave size and pixels as they were, so the check must come before
    // anything is freed or reallocated.
    EXPECT_THROW(b.SetSize(1 << 20, 1 << 10), std::length_error);
    EXPECT_EQ(b.Width(), 2);  // unchanged after the refusal
    EXPECT_EQ(b.Pixel(1, 1), Code(1, 1));
}

TEST(Bitmap, SetSizeKeepsTopLeftAndFillsWithBrushColour) {
    for (TPixelFormat f : {TPixelFormat::pf24bit, TPixelFormat::pf32bit}) {
        TBitmap b(3, 2, f);
        Paint(b);
        b.Canvas().Brush.Color = RGB(1, 2, 3);
        // Growing 3 x 2 to 5 x 4 keeps the pixels at x < 3 and y < 2 and gives every new pixel the
        // canvas brush colour.
        b.SetSize(5, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(b.Pixel(x, y), x < 3 && y < 2 ? Code(x, y) : RGB(1, 2, 3)) << x << y;
        // Shrinking one side at a time still keeps the top-left content, as the check of (1, 0)
        // shows.
        b.SetWidth(2);
        b.SetHeight(1);
        EXPECT_EQ(b.Width(), 2);
        EXPECT_EQ(b.Height(), 1);
        EXPECT_EQ(b.Pixel(1, 0), Code(1, 0));
        b.SetSize(-3, 5);
        EXPECT_TRUE(b.Empty());
    }
}

TEST(Bitmap, PixelFormatConversionKeepsColours) {
    TBitmap b(5, 3);
    Paint(b);
    // At 32 bits, 5 pixels take 20 bytes, already a multiple of four; back at 24 bits, 15 bytes
    // round up to 16.
    b.SetPixelFormat(TPixelFormat::pf32bit);
    EXPECT_EQ(b.BytesPerPixel(), 4);
    EXPECT_EQ(b.Pitch(), 20);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(b.Pixel(x, y), Code(x, y));
            EXPECT_EQ(b.ScanLine(y)[x * 4 + 3], 0xFF);  // opaque RGB32
        }
    b.SetPixelFormat(TPixelFormat::pf24bit);
    EXPECT_EQ(b.Pitch(), 16);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(b.Pixel(x, y), Code(x, y));
    TBitmap thin(0, 5);  // no pixels, but rows
    thin.SetPixelFormat(TPixelFormat::pf32bit);
    EXPECT_TRUE(thin.Empty());
    TBitmap fresh(2, 2, TPixelFormat::pf32bit);
    // Byte 7 of a row is the fourth byte of pixel 1, so a brand-new 32-bit bitmap is opaque as
    // well as black.
    EXPECT_EQ(fresh.ScanLine(1)[7], 0xFF);
    EXPECT_EQ(fresh.Pixel(1, 1), clBlack);
}

TEST(Bitmap, CopiesAreDeepAndEveryBitmapKeepsItsOwnCanvas) {
    TBitmap a(4, 3);
    Paint(a);
    a.Transparent = true;
    a.TransparentColor = RGB(9, 9, 9);
    TBitmap b(a);
    b.SetPixel(0, 0, clWhite);
    EXPECT_EQ(a.Pixel(0, 0), Code(0, 0));
    EXPECT_TRUE(b.Transparent);
    EXPECT_EQ(b.TransparentColor, RGB(9, 9, 9));
    // The copy's canvas must draw on the copy, not on the bitmap it was copied from.
    EXPECT_EQ(&b.Canvas().Target(), &b);

    TBitmap c(1, 1, TPixelFormat::pf32bit);
    // Assignment takes over the source's format, replacing the target's 32-bit format with 24-bit.
    c = a;
    EXPECT_EQ(c.PixelFormat(), TPixelFormat::pf24bit);
    EXPECT_EQ(c.Pixel(3, 2), Code(3, 2));
    EXPECT_EQ(&c.Canvas().Target(), &c);

    TBitmap d(std::move(c));
    EXPECT_EQ(d.Pixel(3, 2), Code(3, 2));
    EXPECT_TRUE(c.Empty());
    EXPECT_EQ(&d.Canvas().Target(), &d);
    c = std::move(d);
    EXPECT_EQ(c.Pixel(3, 2), Code(3, 2));
    EXPECT_EQ(&c.Canvas().Target(), &c);
    c.Canvas().FillRect({0, 0, 1, 1});  // the canvas still draws on its own bitmap
    EXPECT_EQ(c.Pixel(0, 0), clWhite);
}

// Hands out heap blocks and knows which of them are still out.
class CountingAllocator : public TPixelAllocator {
public:
    uint8_t* Allocate(size_t bytes) override {
        // Blocks come back zero-filled and are recorded in out until released.
        uint8_t* block = new uint8_t[bytes]();
        out.insert(block);
        return block;
    }
    void Release(uint8_t* block, size_t) noexcept override {
        // erase returns 1 only for a block this allocator handed out and has not yet taken back.
        EXPECT_EQ(out.erase(block), 1u) << "a block released here that did not come from here";
        delete[] block;
    }
    std::set<uint8_t*> out;
};

TEST(Bitmap, PixelsGoBackToTheAllocatorTheyCameFrom) {
    auto shared = std::make_shared<CountingAllocator>();
    {
        TBitmap b(4, 3, TPixelFormat::pf32bit);
        Paint(b);
        b.SetAllocator(shared);  // the content moves into the allocator's memory
        EXPECT_EQ(b.Allocator(), shared.get());
        ASSERT_EQ(shared->out.size(), 1u);
        EXPECT_EQ(*shared->out.begin(), b.Bits());
        EXPECT_EQ(b.Pixel(3, 2), Code(3, 2));

        b.SetSize(6, 5);  // reallocation keeps to the allocator
        // Still exactly one block out after the resize, so the old block went back before or as
        // the new one was taken.
        EXPECT_EQ(shared->out.size(), 1u);
        EXPECT_EQ(*shared->out.begin(), b.Bits());
        EXPECT_EQ(b.Pixel(3, 2), Code(3, 2));

        TBitmap copy(b);  // a copy is the heap's: the allocator is the bitmap's, not the content's
        EXPECT_EQ(copy.Allocator(), nullptr);
        EXPECT_EQ(shared->out.size(), 1u);

        // The move passes the block on without reporting an allocator. Resizing the moved bitmap
        // still returns the block, leaving out empty.
        TBitmap moved(std::move(b));  // the block moves and still goes home when freed
        EXPECT_EQ(moved.Allocator(), nullptr);
        EXPECT_EQ(shared->out.size(), 1u);
        moved.SetSize(1, 1);
        EXPECT_TRUE(shared->out.empty());

        TBitmap back(2, 2);
        back.SetAllocator(shared);
        back.SetAllocator(nullptr);  // and back to the heap, content kept
        EXPECT_TRUE(shared->out.empty());
    }
    // Once every bitmap in the scope is gone, no block may remain out.
    EXPECT_TRUE(shared->out.empty());
}

// Writes outside the picture are ignored, and reads outside it give black.
TEST(Bitmap, PixelAccessOutsideIsHarmless) {
    TBitmap b(2, 2);
    b.SetPixel(-1, 0, clWhite);
    b.SetPixel(2, 1, clWhite);
    EXPECT_EQ(b.Pixel(5, 5), clBlack);
    EXPECT_EQ(b.Pixel(1, 1), clBlack);
}

}  // namespace
}  // namespace vantor
