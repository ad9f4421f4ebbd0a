// Shared pixel blocks (see SharedPixels.h). Attaching is checked with a round trip under an X
// error trap: a server that cannot see our memory answers with an error
// instead of failing later in the middle of a paint.
#include "platform/ui/SharedPixels.h"

#include "platform/system/XErrorTrap.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <new>

namespace vantor {

namespace {

// The server attaches the segment; false when it reports an error.
bool AttachToServer(Display* display, XShmSegmentInfo& info) {
    TXErrorTrap trap(display);
    const bool sent = XShmAttach(display, &info) != 0;
    return !trap.Failed() && sent;
}

}  // namespace

TSharedPixels::~TSharedPixels() {
    Disconnect();
}

uint8_t* TSharedPixels::Allocate(size_t bytes) {
    auto* display = static_cast<Display*>(display_);
    if (display) {
        const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        void* address = id >= 0 ? shmat(id, nullptr, 0) : reinterpret_cast<void*>(-1);
        if (address != reinterpret_cast<void*>(-1)) {
            std::lock_guard lock(mutex_);
            XShmSegmentInfo info{};
            info.shmseg = XAllocID(display);
            info.shmid = id;
            info.shmaddr = static_cast<char*>(address);
            info.readOnly = True;
            const bool attached = display_ && AttachToServer(display, info);
            shmctl(id, IPC_RMID, nullptr);  // gone once both sides have let go
            if (attached) {
                auto* block = static_cast<uint8_t*>(address);
                segments_[block] = Segment{info.shmseg, id};
                return block;  // a new segment is zero-filled
            }
            shmdt(address);
        } else if (id >= 0) {
            shmctl(id, IPC_RMID, nullptr);
        }
    }
    return new uint8_t[bytes]();
}

void TSharedPixels::Release(uint8_t* block, size_t) noexcept {
    std::lock_guard lock(mutex_);
    const auto found = segments_.find(block);
    if (found == segments_.end()) {
        delete[] block;
        return;
    }
    Detach(found->second);
    segments_.erase(found);
    shmdt(block);
}

unsigned long TSharedPixels::SegmentOf(const uint8_t* block) const {
    std::lock_guard lock(mutex_);
    const auto found = segments_.find(block);
    return found == segments_.end() ? 0 : found->second.ServerId;
}

void TSharedPixels::Detach(Segment& segment) noexcept {
    if (!display_ || !segment.ServerId) return;
    XShmSegmentInfo info{};
    info.shmseg = segment.ServerId;
    info.shmid = segment.ShmId;
    auto* display = static_cast<Display*>(display_);
    XShmDetach(display, &info);
    XSync(display, False);  // the server has let go before the memory goes
    segment.ServerId = 0;
}

void TSharedPixels::Disconnect() noexcept {
    std::lock_guard lock(mutex_);
    for (auto& [block, segment] : segments_) Detach(segment);
    display_ = nullptr;
}

}  // namespace vantor
