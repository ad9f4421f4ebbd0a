// TPixelAllocator: where a bitmap's pixel memory comes from. Bitmaps use the heap unless they are
// given an allocator; the window-system layer gives one whose blocks the display server can read
// directly, so that a finished frame reaches the screen without another copy. Blocks must come
// zeroed, and Release gets back exactly what Allocate gave, with the same size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor {

class TPixelAllocator {
public:
    virtual ~TPixelAllocator() = default;
    // A zeroed block of bytes bytes (never 0); throws std::bad_alloc when there is none.
    virtual uint8_t* Allocate(size_t bytes) = 0;
    virtual void Release(uint8_t* block, size_t bytes) noexcept = 0;
};

}  // namespace vantor
