// The program of test_direct_window.sh: graphic controls on a window that draws directly onto
// the X server, checked by reading the window back from the server. Prints one line per
// failed check and ends with 1 if there was any.
//
//   direct_window    (needs an X display with shared memory, such as Xvfb)
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/DirectPresenter.h"
#include "platform/ui/DirectWindow.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/SharedPixels.h"

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <functional>

using namespace vantor;

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAIL: %s\n", what);
    ++failures;
}

// Paints like the display control: the paint area of a persistent 32-bit buffer in the memory
// the canvas prefers, then one copy to the screen. What lands in the buffer comes from draw.
class BufferControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    std::function<void(TBitmap&, const TRect&)> draw;
    TBitmap buffer{0, 0, TPixelFormat::pf32bit};
    TBitmap* extra = nullptr;  // drawn over the buffer when set

protected:
    void Paint() override {
        buffer.SetAllocator(Canvas().PreferredAllocator());
        buffer.SetSize(Width(), Height());
        if (draw) draw(buffer, PaintRect());
        Canvas().Draw(0, 0, buffer);
        if (extra) Canvas().Draw(0, 0, *extra);
    }
};

void Settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// The colour the server has at (x, y) of the window, 0xRRGGBB.
unsigned long ServerPixel(QWidget& window, int x, int y) {
    Display* display = qApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    XSync(display, False);
    XImage* image = XGetImage(display, window.winId(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xFFFFFFFF;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// Whether this machine lets a process make a shared memory segment at all (some sandboxes
// don't; the presenter then draws from the heap).
bool SharedMemoryWorks() {
    const int id = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
    if (id < 0) return false;
    shmctl(id, IPC_RMID, nullptr);
    return true;
}

void Fill(TBitmap& b, const TRect& r, TColor colour) {
    b.Canvas().Brush.Color = colour;
    b.Canvas().FillRect(r);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TDirectWindow window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(0, 0, 300, 200);
    Check(window.SetDirectPresentation(true), "direct drawing is on under X with shared memory");

    BufferControl control(&window);
    control.SetOpaque(true);
    control.SetAlign(TAlign::alClient);
    TColor colour = RGB(255, 0, 0);
    control.draw = [&](TBitmap& b, const TRect& area) { Fill(b, area, colour); };
    window.show();
    Settle();

    // The whole window from the buffer, and the buffer in memory the server reads.
    Check(ServerPixel(window, 10, 10) == 0xFF0000, "the first paint is red");
    Check(ServerPixel(window, 299, 199) == 0xFF0000, "the first paint covers the window");
    auto* shared = dynamic_cast<TSharedPixels*>(control.buffer.Allocator());
    Check(shared != nullptr, "the buffer takes its memory from the presenter");
    if (SharedMemoryWorks())
        Check(shared && shared->SegmentOf(control.buffer.Bits()) != 0,
              "the buffer lives in a segment the server has attached");
    else
        std::printf("no System V shared memory here: only the slow path is checked\n");

    // Only what was invalidated reaches the window.
    colour = RGB(0, 0, 255);
    Fill(control.buffer, control.buffer.BoundsRect(), colour);  // the whole buffer turns blue
    control.InvalidateParentRect({50, 40, 150, 120});
    control.Update();
    Check(ServerPixel(window, 60, 50) == 0x0000FF, "the invalidated area is blue");
    Check(ServerPixel(window, 149, 119) == 0x0000FF, "the invalidated area ends at its corner");
    Check(ServerPixel(window, 150, 119) == 0xFF0000, "right of the invalidated area stays red");
    Check(ServerPixel(window, 20, 20) == 0xFF0000, "outside the invalidated area stays red");

    // A transparent 24-bit heap bitmap: its key colour leaves the window's pixels alone.
    TBitmap keyed(300, 200);
    Fill(keyed, {0, 0, 150, 200}, RGB(0, 255, 0));
    Fill(keyed, {150, 0, 300, 200}, RGB(255, 255, 0));
    keyed.Transparent = true;
    keyed.TransparentColor = RGB(0, 255, 0);
    control.extra = &keyed;
    colour = RGB(255, 0, 0);
    control.Refresh();
    Check(ServerPixel(window, 10, 10) == 0xFF0000, "under the key colour the buffer shows");
    Check(ServerPixel(window, 149, 100) == 0xFF0000, "the key colour ends where it should");
    Check(ServerPixel(window, 150, 100) == 0xFFFF00, "the rest of the keyed bitmap is drawn");
    control.extra = nullptr;

    // An exposure repaints from the buffer: a window over ours comes and goes.
    control.draw = nullptr;  // the buffer is not touched again: what shows is what it kept
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    cover.setGeometry(0, 0, 300, 200);
    cover.setStyleSheet("background: white");
    cover.show();
    Settle();
    cover.hide();
    Settle();
    Check(ServerPixel(window, 10, 10) == 0xFF0000, "an exposed window is painted again");
    Check(ServerPixel(window, 280, 150) == 0xFF0000, "an exposed window is painted whole");

    // Back to Qt's own painting: the buffer leaves the shared memory, the window still shows it.
    Check(!window.SetDirectPresentation(false), "direct drawing can be turned off");
    colour = RGB(0, 128, 0);
    control.draw = [&](TBitmap& b, const TRect& area) { Fill(b, area, colour); };
    control.Refresh();
    Settle();
    Check(control.buffer.Allocator() == nullptr, "the buffer is on the heap again");
    Check(ServerPixel(window, 10, 10) == 0x008000, "Qt's painting reaches the window");

    std::printf("%s\n", failures ? "direct drawing: failed" : "direct drawing: all checks passed");
    return failures ? 1 : 0;
}
