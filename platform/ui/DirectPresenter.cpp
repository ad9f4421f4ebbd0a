// Direct drawing on X (see DirectPresenter.h). Images are described to Xlib by hand over our
// own memory, so nothing is copied on our side; a transparent bitmap is drawn through a one-bit
// clip mask of the pixels that are not its transparent colour.
#include "platform/ui/DirectPresenter.h"

#include <QGuiApplication>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include "platform/system/XErrorTrap.h"

#include <algorithm>
#include <cstdlib>

namespace vantor {

namespace {

Display* AppDisplay() {
    // Only the xcb platform exposes an Xlib Display through Qt's native interface; any other
    // platform and a missing application both give nullptr, so Create() then returns nullptr.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// The visual stores 0x00RRGGBB in 32-bit little-endian pixels.
bool MatchesBitmapLayout(Display* display, const Visual* visual, int depth) {
    if (depth != 24 || visual->c_class != TrueColor || visual->red_mask != 0xFF0000 ||
        visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF ||
        ImageByteOrder(display) != LSBFirst)
        return false;
    // Several formats may have depth 24; ok keeps the verdict of the last one listed, and stays
    // false when none has depth 24 or the list is empty.
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
    bool ok = false;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == 24) ok = formats[i].bits_per_pixel == 32;
    if (formats) XFree(formats);
    return ok;
}

// One colour channel of a true-colour visual: where its bits sit in a pixel and how many.
struct TChannel {
    // Skips the zero bits below the mask, then counts its run of ones: mask 0xF800 gives shift 11
    // and bits 5.
    explicit TChannel(unsigned long mask) {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    // An 8-bit value of the channel, scaled to its bits and put in place.
    unsigned long Of(uint32_t value) const {
        const unsigned long top = (1ul << bits) - 1;
        // Rounds to the nearest step of the narrower channel: with bits 5 (top 31), 255 gives
        // (7905+127)/255 = 31 and 128 gives (3968+127)/255 = 16, then both are shifted into place.
        return ((value * top + 127) / 255) << shift;
    }
    int shift = 0;
    int bits = 0;
};

bool HasSharedMemory(Display* display) {
    int major = 0, minor = 0;
    Bool pixmaps = False;
    // XShmQueryVersion is true only when the server offers the MIT-SHM extension; the version
    // numbers and pixmap support are not used.
    return XShmQueryVersion(display, &major, &minor, &pixmaps);
}

// An image header over the bitmap's own 32-bit pixels.
XImage Describe(Display* display, const TBitmap& bitmap) {
    XImage image{};
    image.width = bitmap.Width();
    image.height = bitmap.Height();
    image.format = ZPixmap;
    // XImage wants a non-const char*, but the puts in this file only read the image, so the
    // bitmap's pixels are described in place without a copy.
    image.data = reinterpret_cast<char*>(const_cast<uint8_t*>(bitmap.Bits()));
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = 24;
    // The bitmap's own row stride, so any padding the bitmap keeps at row ends is stepped over by
    // Xlib.
    image.bytes_per_line = int(bitmap.Pitch());
    image.bits_per_pixel = 32;
    // The masks come from the default screen's visual.
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    image.red_mask = visual->red_mask;
    image.green_mask = visual->green_mask;
    image.blue_mask = visual->blue_mask;
    XInitImage(&image);
    return image;
}

// One bit per pixel of part, set where the bitmap's pixel is not its transparent colour.
Pixmap OpaqueMask(Display* display, Drawable window, const TBitmap& bitmap, const TRect& part) {
    // The mask is packed row by row with rows rounded up to whole bytes: w = 10 gives rowBytes 2.
    const int w = part.Width(), h = part.Height(), rowBytes = (w + 7) / 8;
    std::vector<char> bits(size_t(rowBytes) * size_t(h), 0);
    // The transparent colour packed as 0x00RRGGBB, the same layout as the bitmap's pixels, so each
    // pixel is compared after dropping its top byte.
    const uint32_t key = (GetRValue(bitmap.TransparentColor) << 16) |
                         (GetGValue(bitmap.TransparentColor) << 8) |
                         GetBValue(bitmap.TransparentColor);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(bitmap.ScanLine(part.Top + y));
        char* out = bits.data() + size_t(y) * size_t(rowBytes);
        for (int x = 0; x < w; ++x)
            if ((row[part.Left + x] & 0xFFFFFF) != key) out[x / 8] |= char(1 << (x % 8));
    }
    return XCreateBitmapFromData(display, window, bits.data(), unsigned(w), unsigned(h));
}

}  // namespace

std::unique_ptr<TDirectPresenter> TDirectPresenter::Create() {
    Display* display = AppDisplay();
    if (!display || !HasSharedMemory(display)) return nullptr;
    const int screen = DefaultScreen(display);
    if (!MatchesBitmapLayout(display, DefaultVisual(display, screen),
                             DefaultDepth(display, screen)))
        return nullptr;
    // The GC is made on the root window, whose depth is the default depth just checked, so it
    // suits windows of that depth.
    const GC gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
    // Requests through this GC ask for no GraphicsExpose or NoExpose events.
    XSetGraphicsExposures(display, gc, False);
    // The visual is left null (no conversion) and depth is 24, because the layout was just
    // matched; shared memory was checked above.
    return std::unique_ptr<TDirectPresenter>(
        new TDirectPresenter(display, reinterpret_cast<unsigned long>(gc), nullptr, 24, true));
}

std::unique_ptr<TDirectPresenter> TDirectPresenter::CreateFor(void* xDisplay,
                                                              unsigned long window) {
    auto* display = static_cast<Display*>(xDisplay);
    if (!display || window == 0) return nullptr;
    XWindowAttributes attributes{};
    GC gc = nullptr;
    {
        // The trap keeps an error on a window that has gone, or a failed GC, from reaching the
        // process's error handler; its result is checked before leaving the block.
        TXErrorTrap trap(display);
        const bool found = XGetWindowAttributes(display, window, &attributes) != 0;
        // The GC is made on the window itself: it must share the window's depth.
        if (found && attributes.c_class == InputOutput && attributes.visual &&
            attributes.visual->c_class == TrueColor)
            gc = XCreateGC(display, window, 0, nullptr);
        if (trap.Failed() || !found) {
            if (gc) XFreeGC(display, gc);
            return nullptr;
        }
    }
    if (!gc) return nullptr;
    XSetGraphicsExposures(display, gc, False);
    // Only an exact layout keeps the visual null; any other true-colour visual is kept so every
    // paint is converted, and shared memory is then not used even where the server offers it.
    const bool exact = MatchesBitmapLayout(display, attributes.visual, attributes.depth);
    return std::unique_ptr<TDirectPresenter>(new TDirectPresenter(
        display, reinterpret_cast<unsigned long>(gc), exact ? nullptr : attributes.visual,
        attributes.depth, exact && HasSharedMemory(display)));
}

TDirectPresenter::TDirectPresenter(void* display, unsigned long gc, void* visual, int depth,
                                   bool shared)
    : display_(display),
      gc_(gc),
      visual_(visual),
      depth_(depth),
      shared_(shared),
      pixels_(std::make_shared<TSharedPixels>(shared ? display : nullptr)) {}

TDirectPresenter::~TDirectPresenter() {
    // pixels_ is handed out through Pixels() and may outlive the presenter, so it is cut off from
    // the display here instead of being destroyed, before the GC goes.
    pixels_->Disconnect();
    XFreeGC(static_cast<Display*>(display_), reinterpret_cast<GC>(gc_));
}

void TDirectPresenter::Draw(unsigned long window, int x, int y, const TBitmap& bitmap,
                            const std::vector<TRect>& clip) {
    if (bitmap.Empty()) return;
    // A bitmap of another format is drawn through a 32-bit copy; the recursion ends after one step
    // because the copy is pf32bit.
    if (bitmap.PixelFormat() != TPixelFormat::pf32bit) {
        TBitmap wide(bitmap);
        wide.SetPixelFormat(TPixelFormat::pf32bit);
        Draw(window, x, y, wide, clip);
        return;
    }
    // Example: x = 100, y = 50 and a 200x100 bitmap give placed {100,50,300,150}; clip
    // {0,0,150,80} gives target {100,50,150,80} and part {0,0,50,30} in bitmap coordinates.
    const TRect placed{x, y, x + bitmap.Width(), y + bitmap.Height()};
    for (const TRect& r : clip) {
        const TRect target = r.Intersect(placed);
        if (target.IsEmpty()) continue;
        Put(window, target.Left, target.Top, bitmap, target.Offset(-x, -y));
    }
}

void TDirectPresenter::Put(unsigned long window, int x, int y, const TBitmap& bitmap,
                           const TRect& part) {
    auto* display = static_cast<Display*>(display_);
    auto gc = reinterpret_cast<GC>(gc_);
    Pixmap mask = None;
    if (bitmap.Transparent) {
        mask = OpaqueMask(display, window, bitmap, part);
        // The clip origin puts the mask's first bit at the destination corner (x, y), so mask and
        // drawn part line up.
        XSetClipMask(display, gc, mask);
        XSetClipOrigin(display, gc, x, y);
    }
    const unsigned w = unsigned(part.Width()), h = unsigned(part.Height());
    if (visual_) {
        // When converting, the mask set above still clips the converted put, since it goes through
        // the same GC.
        PutConverted(window, x, y, bitmap, part);
    } else {
        // The image describes the whole bitmap; part.Left and part.Top select the part inside it,
        // so nothing is cut out on our side.
        XImage image = Describe(display, bitmap);
        // A non-zero segment means the bitmap's pixels lie in memory the server can read, and the
        // put then carries the segment through obdata; otherwise the pixels travel over the
        // connection.
        if (const unsigned long segment = pixels_->SegmentOf(bitmap.Bits())) {
            XShmSegmentInfo info{};
            info.shmseg = segment;
            info.shmaddr = image.data;
            image.obdata = reinterpret_cast<char*>(&info);
            XShmPutImage(display, window, gc, &image, part.Left, part.Top, x, y, w, h, False);
        } else {
            XPutImage(display, window, gc, &image, part.Left, part.Top, x, y, w, h);
        }
    }
    if (mask != None) {
        // The clip mask is cleared so the next put through this shared GC is not clipped by this
        // bitmap's mask.
        XSetClipMask(display, gc, None);
        XFreePixmap(display, mask);
    }
}

void TDirectPresenter::PutConverted(unsigned long window, int x, int y, const TBitmap& bitmap,
                                    const TRect& part) {
    auto* display = static_cast<Display*>(display_);
    auto* visual = static_cast<Visual*>(visual_);
    const unsigned w = unsigned(part.Width()), h = unsigned(part.Height());
    // With no data and a bytes_per_line of 0, Xlib works out the row stride for this depth and a
    // 32-bit pad; the pixels are allocated below from that stride.
    XImage* image =
        XCreateImage(display, visual, unsigned(depth_), ZPixmap, 0, nullptr, w, h, 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(std::malloc(size_t(image->bytes_per_line) * h));
    if (!image->data) {
        XDestroyImage(image);
        return;
    }
    const TChannel red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);
    // Bits of a 32-bit depth that no colour uses are alpha: opaque.
    const unsigned long colours = visual->red_mask | visual->green_mask | visual->blue_mask;
    // For a 32-bit depth with masks 0xFF0000, 0xFF00 and 0xFF, alpha is 0xFF000000 and every pixel
    // is written fully opaque; a 30-bit or 16-bit depth gets no alpha bits.
    const unsigned long alpha = depth_ == 32 ? (~colours & 0xFFFFFFFFul) : 0;
    for (unsigned row = 0; row < h; ++row) {
        const auto* pixels =
            reinterpret_cast<const uint32_t*>(bitmap.ScanLine(part.Top + int(row)));
        for (unsigned column = 0; column < w; ++column) {
            // Source pixels are 0x00RRGGBB; each channel is rescaled by TChannel into the window's
            // layout and written with XPutPixel, which handles the image's depth and byte order.
            const uint32_t p = pixels[part.Left + int(column)];
            XPutPixel(
                image, int(column), int(row),
                red.Of((p >> 16) & 0xFF) | green.Of((p >> 8) & 0xFF) | blue.Of(p & 0xFF) | alpha);
        }
    }
    // The converted image holds only the part, so it is put from its origin (0,0).
    XPutImage(display, window, reinterpret_cast<GC>(gc_), image, 0, 0, x, y, w, h);
    XDestroyImage(image);  // frees the pixels too
}

void TDirectPresenter::Finish() {
    // XSync waits for a round trip, so the server has handled every earlier put, including
    // shared-memory ones that read the bitmaps in place.
    XSync(static_cast<Display*>(display_), False);
}

}  // namespace vantor
