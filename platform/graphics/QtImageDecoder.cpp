// Qt readers fail with a text and a null image, never an exception; both become EGraphicError.
// The reader's own allocation limit is set from the pixel limit as a second line of defence
// for formats whose size is only known while reading.
#include "platform/graphics/QtImageDecoder.h"

#include "platform/graphics/GraphicError.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace vantor {
namespace {

const char* FormatName(TQtImageDecoder::TKind kind) {
    return kind == TQtImageDecoder::TKind::Ico ? "ico" : "bmp";
}

TDecodedImage Read(QIODevice* device, TQtImageDecoder::TKind kind, const TDecodeOptions& options) {
    const char* name = FormatName(kind);
    QImageReader reader(device, name);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const int64_t limitMb = std::clamp<int64_t>((options.PixelLimit() * 4 >> 20) + 1, 1, 1 << 20);
    reader.setAllocationLimit(int(limitMb));

    const auto tooLarge = [&](QSize s) {
        return int64_t(s.width()) * s.height() > options.PixelLimit();
    };
    const QSize announced = reader.size();
    if (announced.isValid() && tooLarge(announced))
        throw EGraphicError(std::string(name) + " picture too large");

    QImage read;
    if (!reader.read(&read) || read.isNull())
        throw EGraphicError(std::string(name) + ": " + reader.errorString().toStdString());
    if (tooLarge(read.size())) throw EGraphicError(std::string(name) + " picture too large");

    TDecodedImage image;
    image.FullWidth = read.width();
    image.FullHeight = read.height();
    const bool icon = kind == TQtImageDecoder::TKind::Ico;
    const QImage src = read.convertToFormat(icon ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    read = QImage();
    if (src.isNull()) throw EGraphicError(std::string(name) + ": out of memory");

    image.Bitmap = TBitmap(src.width(), src.height());
    TBitmap& bmp = image.Bitmap;
    const size_t w = size_t(src.width());
    if (!icon) {
        for (int y = 0; y < src.height(); ++y)
            std::memcpy(bmp.ScanLine(y), src.constScanLine(y), w * 3);
        return image;
    }
    std::vector<uint8_t> mask(w * size_t(src.height()));
    bool opaque = true;
    for (int y = 0; y < src.height(); ++y) {
        // Format_ARGB32 holds each pixel as 0xAARRGGBB, that is blue, green, red, alpha in memory.
        const auto* p = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uint8_t* dst = bmp.ScanLine(y);
        uint8_t* m = mask.data() + size_t(y) * w;
        for (size_t x = 0; x < w; ++x) {
            dst[3 * x + 0] = uint8_t(qBlue(p[x]));
            dst[3 * x + 1] = uint8_t(qGreen(p[x]));
            dst[3 * x + 2] = uint8_t(qRed(p[x]));
            m[x] = uint8_t(qAlpha(p[x]));
            opaque = opaque && m[x] == 255;
        }
    }
    if (!opaque) image.Mask = std::move(mask);
    return image;
}

}  // namespace

TDecodedImage TQtImageDecoder::Decode(const uint8_t* data, size_t size, TKind kind,
                                      const TDecodeOptions& options) {
    if (size > size_t(INT32_MAX)) throw EGraphicError("picture file too large");
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), data ? qsizetype(size) : 0);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return Read(&buffer, kind, options);
}

TDecodedImage TQtImageDecoder::DecodeFile(const std::string& fileName, TKind kind,
                                          const TDecodeOptions& options) {
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EGraphicError("cannot open " + fileName + ": " + file.errorString().toStdString());
    return Read(&file, kind, options);
}

}  // namespace vantor
