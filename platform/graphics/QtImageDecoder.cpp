// Qt readers fail with a text and a null image, never an exception; both become EGraphicError.
// The reader's own allocation limit is set from the pixel limit as a second line of defence
// for formats whose size is only known while reading. The size check against the file's bytes
// happens before read(), which is where a reader allocates its image.
#include "platform/graphics/QtImageDecoder.h"

#include "platform/graphics/DataBound.h"
#include "platform/graphics/ExifOrientation.h"
#include "platform/graphics/GraphicError.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vantor {
namespace {

using TKind = TQtImageDecoder::TKind;

const char* FormatName(TKind kind) {
    switch (kind) {
        case TKind::Bmp:
            return "bmp";
        case TKind::Ico:
            return "ico";
        case TKind::Png:
            return "png";
        case TKind::Webp:
            return "webp";
        case TKind::Tiff:
            return "tiff";
    }
    return "";
}

// The bytes a bitmap's header promises: uncompressed rows must all be there; run-length data
// is held to its densest run.
void CheckBitmapData(const QByteArray& head, int64_t fileSize, QSize size) {
    if (head.size() < 30) return;  // the reader will fail on it anyway
    const auto* h = reinterpret_cast<const uchar*>(head.constData());
    const int64_t offset = qFromLittleEndian<quint32>(h + 10);
    const int64_t headerSize = qFromLittleEndian<quint32>(h + 14);
    const bool core = headerSize == 12;
    const int bits = qFromLittleEndian<quint16>(h + (core ? 24 : 28));
    const uint32_t compression = core || head.size() < 34 ? 0 : qFromLittleEndian<quint32>(h + 30);
    const int64_t bytes = fileSize - std::min<int64_t>(offset, fileSize);
    if (compression == 1 || compression == 2) {
        TDataBound::Check("bmp", size.width(), size.height(), bytes,
                          TDataBound::RunLengthPixelsPerByte);
        return;
    }
    if (compression != 0 && compression != 3 && compression != 6) return;
    const int64_t rowBytes = ((int64_t(size.width()) * std::max(bits, 1) + 31) / 32) * 4;
    if (size.width() > 0 && size.height() > 1 && int64_t(size.height() - 1) * rowBytes > bytes &&
        int64_t(size.width()) * size.height() > TDataBound::FreePixels)
        throw EGraphicError("bmp declares " + std::to_string(size.width()) + " x " +
                            std::to_string(size.height()) + " pixels, more than its " +
                            std::to_string(bytes) + " bytes of rows hold");
}

void CheckData(const QByteArray& head, int64_t bytes, TKind kind, QSize size) {
    switch (kind) {
        case TKind::Bmp:
            CheckBitmapData(head, bytes, size);
            break;
        case TKind::Ico:
        case TKind::Png:
            TDataBound::Check(FormatName(kind), size.width(), size.height(), bytes,
                              TDataBound::DeflatePixelsPerByte);
            break;
        case TKind::Webp:
            TDataBound::Check("webp", size.width(), size.height(), bytes,
                              TDataBound::WebpPixelsPerByte);
            break;
        case TKind::Tiff:
            TDataBound::Check("tiff", size.width(), size.height(), bytes,
                              TDataBound::TiffPixelsPerByte);
            break;
    }
}

// libpng allocates a chunk's declared length before reading it: a chunk that claims to run past
// the end of the file ends the load here instead. Only chunk headers are read.
void CheckPngChunks(QIODevice* device) {
    const qint64 start = device->pos();
    const qint64 end = device->size();
    qint64 pos = 8;  // the signature
    bool ok = true;
    while (pos + 12 <= end) {
        if (!device->seek(start + pos)) break;
        const QByteArray head = device->read(8);
        if (head.size() < 8) break;
        const qint64 length = qFromBigEndian<quint32>(head.constData());
        if (length > end - pos - 12) {
            ok = false;
            break;
        }
        if (head.mid(4, 4) == "IEND") break;
        pos += 12 + length;
    }
    device->seek(start);
    if (!ok) throw EGraphicError("png: a chunk runs past the end of the file");
}

// An icon file holds several pictures: the largest wins, then the deepest.
void PickIconEntry(QImageReader& reader) {
    const int count = reader.imageCount();
    if (count <= 1) return;
    int best = -1;
    int64_t bestArea = -1;
    int bestDepth = -1;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i)) continue;
        const QSize s = reader.size();
        if (!s.isValid()) continue;
        const int64_t area = int64_t(s.width()) * s.height();
        const int depth = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
        if (area > bestArea || (area == bestArea && depth > bestDepth))
            best = i, bestArea = area, bestDepth = depth;
    }
    reader.jumpToImage(std::max(best, 0));
}

// The EXIF orientation as the reader reports it (TIFF carries it in its own tags).
int OrientationOf(QImageIOHandler::Transformations t) {
    using T = QImageIOHandler;
    switch (int(t)) {
        case T::TransformationMirror:
            return 2;
        case T::TransformationRotate180:
            return 3;
        case T::TransformationFlip:
            return 4;
        case T::TransformationFlipAndRotate90:
            return 5;
        case T::TransformationRotate90:
            return 6;
        case T::TransformationMirrorAndRotate90:
            return 7;
        case T::TransformationRotate270:
            return 8;
        default:
            return 1;
    }
}

// The EXIF block of a WebP file: its RIFF "EXIF" chunk.
int WebpOrientation(QIODevice* device) {
    const QByteArray head = device->peek(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WEBP") return 1;
    const qint64 start = device->pos();
    qint64 pos = 12;
    const qint64 end = device->size();
    int orientation = 1;
    while (pos + 8 <= end) {
        if (!device->seek(start + pos)) break;
        const QByteArray chunk = device->read(8);
        if (chunk.size() < 8) break;
        const quint32 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("EXIF")) {
            if (length <= 1 << 20) {
                const QByteArray block = device->read(length);
                orientation = TExifOrientation::FromExifBlock(
                    reinterpret_cast<const uint8_t*>(block.constData()), size_t(block.size()));
            }
            break;
        }
        pos += 8 + qint64(length) + (length & 1);
    }
    device->seek(start);
    return orientation;
}

// Asks the reader for the smallest size at or above what the caller wants, keeping the
// picture's proportions, where the reader can scale while it reads.
void ScaleWhileReading(QImageReader& reader, QSize full, const TDecodeOptions& options) {
    if (!options.MinimumSize || !reader.supportsOption(QImageIOHandler::ScaledSize)) return;
    const TPoint want = options.MinimumSize(full.width(), full.height());
    if (want.X >= full.width() && want.Y >= full.height()) return;
    const double f =
        std::max({double(want.X) / full.width(), double(want.Y) / full.height(), 1e-6});
    const QSize scaled(std::clamp(int(std::ceil(full.width() * f)), 1, full.width()),
                       std::clamp(int(std::ceil(full.height() * f)), 1, full.height()));
    if (scaled != full) reader.setScaledSize(scaled);
}

TDecodedImage Read(QIODevice* device, TKind kind, const TDecodeOptions& upright) {
    const char* name = FormatName(kind);
    // Everything read from the device directly comes before the reader moves through it.
    const QByteArray head = device->peek(64);
    const int64_t fileSize = device->size();
    int orientation = 1;
    if (upright.ApplyOrientation && kind == TKind::Webp) orientation = WebpOrientation(device);
    if (kind == TKind::Png) CheckPngChunks(device);

    QImageReader reader(device, name);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    const int64_t limitMb = std::clamp<int64_t>((upright.PixelLimit() * 4 >> 20) + 1, 1, 1 << 20);
    reader.setAllocationLimit(int(limitMb));
    if (kind == TKind::Ico) PickIconEntry(reader);

    if (upright.ApplyOrientation && kind == TKind::Tiff &&
        reader.supportsOption(QImageIOHandler::ImageTransformation))
        orientation = OrientationOf(reader.transformation());
    const TDecodeOptions options = TExifOrientation::ForStored(upright, orientation);

    const auto tooLarge = [&](QSize s) {
        return int64_t(s.width()) * s.height() > options.PixelLimit();
    };
    const QSize announced = reader.size();
    if (announced.isValid()) {
        if (tooLarge(announced)) throw EGraphicError(std::string(name) + " picture too large");
        CheckData(head, fileSize, kind, announced);
        if (kind != TKind::Bmp && kind != TKind::Ico) ScaleWhileReading(reader, announced, options);
    }

    QImage read;
    if (!reader.read(&read) || read.isNull())
        throw EGraphicError(std::string(name) + ": " + reader.errorString().toStdString());
    if (tooLarge(read.size())) throw EGraphicError(std::string(name) + " picture too large");

    TDecodedImage image;
    image.FullWidth = announced.isValid() ? announced.width() : read.width();
    image.FullHeight = announced.isValid() ? announced.height() : read.height();
    const bool alpha = kind != TKind::Bmp && read.hasAlphaChannel();
    const QImage src = read.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    read = QImage();
    if (src.isNull()) throw EGraphicError(std::string(name) + ": out of memory");

    image.Bitmap = TBitmap(src.width(), src.height());
    TBitmap& bmp = image.Bitmap;
    const size_t w = size_t(src.width());
    if (!alpha) {
        for (int y = 0; y < src.height(); ++y)
            std::memcpy(bmp.ScanLine(y), src.constScanLine(y), w * 3);
    } else {
        std::vector<uint8_t> mask(w * size_t(src.height()));
        bool opaque = true;
        for (int y = 0; y < src.height(); ++y) {
            // Format_ARGB32 holds each pixel as 0xAARRGGBB: blue, green, red, alpha in memory.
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
    }
    TExifOrientation::Apply(image, orientation);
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
