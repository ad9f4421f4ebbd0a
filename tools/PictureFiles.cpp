// BMP is written by hand: a 14-byte file header, a 40-byte info header and bottom-up rows
// padded to 4 bytes, which is also the bitmap's own row layout, so each row is one write.
#include "tools/PictureFiles.h"

#include "effects/FrameComposer.h"
#include "platform/graphics/GraphicLoader.h"
#include "platform/system/Random.h"

#include <QImage>

#include <charconv>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

using namespace vantor;

namespace vantorfx {

namespace {

// Little-endian, as BMP fields are, so 54 (0x36) is written as 36 00.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

TBitmap ReadPicture(const std::string& path) {
    if (!TGraphicLoader::FormatOf(path))
        throw std::runtime_error(path +
                                 ": not a picture file name (.jpg, .jpeg, .gif, .bmp, .ico, .png, "
                                 ".webp, .tif, .tiff, .wmf or .emf)");
    try {
        TBitmap b = std::move(TGraphicLoader::DecodeFile(path).Bitmap);
        b.SetPixelFormat(TPixelFormat::pf24bit);
        return b;
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

bool WriteBmp(const TBitmap& bitmap, const std::string& path, std::string& error) {
    TBitmap b24(bitmap);
    // Each pixel must be three bytes, which rowBytes, the header and the row copy below rely on.
    b24.SetPixelFormat(TPixelFormat::pf24bit);
    // Rows are rounded up to a multiple of 4 bytes: a width of 5 gives 15 bytes, padded to 16.
    const uint32_t rowBytes = (uint32_t(b24.Width()) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * uint32_t(b24.Height());
    std::vector<uint8_t> head;
    head.push_back('B');
    head.push_back('M');
    // The file size is the 54 header bytes (14 file plus 40 info) plus the pixel data; a reserved
    // zero follows, then 54 as the offset of the pixels.
    Put32(head, 54 + imageBytes);
    Put32(head, 0);
    Put32(head, 54);
    Put32(head, 40);
    Put32(head, uint32_t(b24.Width()));
    Put32(head, uint32_t(b24.Height()));  // positive: rows bottom-up
    Put16(head, 1);
    Put16(head, 24);
    Put32(head, 0);  // no compression
    Put32(head, imageBytes);
    Put32(head, 3780);  // 96 dpi
    Put32(head, 3780);
    Put32(head, 0);
    Put32(head, 0);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
    std::vector<char> row(rowBytes, 0);
    // Writes from the last scanline up, as a positive height means bottom-up. The padding bytes of
    // row stay zero from their initialisation, and the loop stops once the stream fails.
    for (int y = b24.Height() - 1; y >= 0 && out; --y) {
        std::memcpy(row.data(), b24.ScanLine(y), size_t(b24.Width()) * 3);
        out.write(row.data(), std::streamsize(rowBytes));
    }
    out.close();
    // Checked after close, so a failed flush is caught as well as a failed open or write.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WritePng(const TBitmap& bitmap, const std::string& path, std::string& error) {
    TBitmap b24(bitmap);
    b24.SetPixelFormat(TPixelFormat::pf24bit);
    // Format_RGB888 stores red, green, blue, so the bitmap's blue and red bytes are swapped for
    // each pixel.
    QImage image(b24.Width(), b24.Height(), QImage::Format_RGB888);
    for (int y = 0; y < b24.Height(); ++y) {
        const uint8_t* s = b24.ScanLine(y);
        uint8_t* d = image.scanLine(y);
        for (int x = 0; x < b24.Width(); ++x) {
            d[3 * x] = s[3 * x + 2];
            d[3 * x + 1] = s[3 * x + 1];
            d[3 * x + 2] = s[3 * x];
        }
    }
    if (!image.save(QString::fromStdString(path), "PNG")) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void ComposeFrame(TBitmap& screen, TBitmap& oldBitmap, TBitmap& newBitmap, int style, int step,
                  int progress, uint32_t seed) {
    // Seeding just before composing makes a random style give the same frame for the same seed.
    RandSeed(seed);
    TFrameComposer composer(screen, oldBitmap, newBitmap);
    composer.Style = style;
    composer.Step = step;
    composer.Progress = progress;
    composer.NewFrame();
}

std::unique_ptr<QGuiApplication> TextApplication() {
    // When an application object already exists, the caller gets null and text drawing uses the
    // existing one.
    if (QCoreApplication::instance()) return nullptr;
    // The offscreen platform lets Qt start without a display; a QT_QPA_PLATFORM the user has set
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because QGuiApplication keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "vantorfx";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace vantorfx
