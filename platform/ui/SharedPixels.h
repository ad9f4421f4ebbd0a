// TSharedPixels: pixel memory the X server reads directly. Each block is a System V shared
// memory segment attached to the server (MIT-SHM), so a bitmap in it reaches a window in one
// server-side copy. The segment is marked for removal as soon as both sides have it mapped, so
// nothing is left behind when the program dies. When a segment cannot be made or the server
// cannot attach it (a remote display), the block comes from the heap and is drawn the slow way.
// Bitmaps keep the allocator alive; Disconnect is called while the X connection still exists
// and leaves the memory valid for bitmaps that outlive it.
#pragma once

#include "platform/graphics/PixelAllocator.h"

#include <map>
#include <memory>
#include <mutex>

namespace vantor {

class TSharedPixels : public TPixelAllocator {
public:
    // An allocator for the X display (an Xlib Display*).
    explicit TSharedPixels(void* display) : display_(display) {}
    ~TSharedPixels() override;
    TSharedPixels(const TSharedPixels&) = delete;
    TSharedPixels& operator=(const TSharedPixels&) = delete;

    uint8_t* Allocate(size_t bytes) override;
    void Release(uint8_t* block, size_t bytes) noexcept override;

    // The server's id of the segment that starts at block, or 0 when block is heap memory (or the
    // allocator is disconnected).
    unsigned long SegmentOf(const uint8_t* block) const;

    // Detaches every segment from the server and makes no further X calls.
    void Disconnect() noexcept;

private:
    struct Segment {
        unsigned long ServerId;
        int ShmId;
    };
    void Detach(Segment& segment) noexcept;

    void* display_;
    mutable std::mutex mutex_;
    std::map<const uint8_t*, Segment> segments_;
};

}  // namespace vantor
