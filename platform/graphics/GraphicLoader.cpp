// Compressed formats (JPEG, GIF) and metafiles are read into memory whole and decoded from
// there, the same entry points the fuzz targets use; the formats of Qt's readers are read by Qt
// straight from the file.
#include "platform/graphics/GraphicLoader.h"

#include "platform/graphics/ExifOrientation.h"
#include "platform/graphics/GifDecoder.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/JpegDecoder.h"
#include "platform/graphics/MetafileDecoder.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/QtImageDecoder.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <vector>

namespace vantor {
namespace {

// Returns the text from the last dot on, upper-cased, or empty when there is no dot or the last
// dot sits in a directory name: "shots/Beach.jpg" gives ".JPG", "a.b/photo" gives "". Only '/'
// counts as a separator.
std::string Extension(const std::string& fileName) {
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = fileName.substr(dot);
    // The cast to unsigned char keeps toupper defined for bytes above 127, as in UTF-8 names.
    for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
    std::error_code error;
    // The error_code overload keeps a missing or inaccessible path from throwing filesystem_error,
    // so every such case becomes this EGraphicError.
    if (!std::filesystem::is_regular_file(fileName, error))
        throw EGraphicError("not a readable file: " + fileName);
    // Opening at the end lets tellg report the size before the seek back to the start.
    std::ifstream in(fileName, std::ios::binary | std::ios::ate);
    if (!in) throw EGraphicError("cannot open " + fileName);
    const std::streamoff size = in.tellg();
    if (size < 0) throw EGraphicError("cannot read " + fileName);
    // Checked before allocating, so an oversized file fails with a reason instead of a huge
    // allocation.
    if (uint64_t(size) > TGraphicLoader::MaxFileBytes)
        throw EGraphicError("picture file too large: " + fileName);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    // A short read, such as a file that shrank after its size was taken, raises rather than
    // returning a partly filled buffer.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        throw EGraphicError("cannot read " + fileName);
    return bytes;
}

// Runs a decode, turning a failed allocation into the loader's own error.
template <class F>
TDecodedImage Guarded(F&& decode) {
    // Only bad_alloc and length_error are translated; EGraphicError, EDecodeCancelled and any
    // other exception pass through unchanged.
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        throw EGraphicError("not enough memory for the picture");
    } catch (const std::length_error&) {
        throw EGraphicError("picture too large");
    }
}

// Only the five formats Qt's readers handle map to a kind; nullopt sends JPEG, GIF and metafiles
// down the other paths of DecodeAs and DecodeFile.
std::optional<TQtImageDecoder::TKind> QtKind(TGraphicFormat format) {
    using K = TQtImageDecoder::TKind;
    switch (format) {
        case TGraphicFormat::gfBmp:
            return K::Bmp;
        case TGraphicFormat::gfIco:
            return K::Ico;
        case TGraphicFormat::gfPng:
            return K::Png;
        case TGraphicFormat::gfWebp:
            return K::Webp;
        case TGraphicFormat::gfTiff:
            return K::Tiff;
        default:
            return std::nullopt;
    }
}

std::optional<TMetafileDecoder::TKind> MetafileKind(TGraphicFormat format) {
    if (format == TGraphicFormat::gfWmf) return TMetafileDecoder::TKind::Wmf;
    if (format == TGraphicFormat::gfEmf) return TMetafileDecoder::TKind::Emf;
    return std::nullopt;
}

// The decoder sees the picture as stored; the orientation its EXIF data records is applied to
// what it decoded.
TDecodedImage DecodeJpeg(const uint8_t* data, size_t size, const TDecodeOptions& options) {
    // 1 is EXIF's as-stored orientation, used when the options ask for no orientation to be
    // applied.
    const int orientation = options.ApplyOrientation ? TExifOrientation::FromJpeg(data, size) : 1;
    TDecodedImage image =
        TJpegDecoder::Decode(data, size, TExifOrientation::ForStored(options, orientation));
    TExifOrientation::Apply(image, orientation);
    return image;
}

}  // namespace

// Comparing the upper-cased extension makes "a.Jpeg" and "B.JPG" both JPEG.
std::optional<TGraphicFormat> TGraphicLoader::FormatOf(const std::string& fileName) {
    const std::string ext = Extension(fileName);
    if (ext == ".JPG" || ext == ".JPEG") return TGraphicFormat::gfJpeg;
    if (ext == ".GIF") return TGraphicFormat::gfGif;
    if (ext == ".BMP") return TGraphicFormat::gfBmp;
    if (ext == ".ICO") return TGraphicFormat::gfIco;
    if (ext == ".PNG") return TGraphicFormat::gfPng;
    if (ext == ".WEBP") return TGraphicFormat::gfWebp;
    if (ext == ".TIF" || ext == ".TIFF") return TGraphicFormat::gfTiff;
    if (ext == ".WMF") return TGraphicFormat::gfWmf;
    if (ext == ".EMF") return TGraphicFormat::gfEmf;
    return std::nullopt;
}

TDecodedImage TGraphicLoader::Decode(TGraphicFormat format, const uint8_t* data, size_t size,
                                     const TDecodeOptions& options) {
    // DecodeAs does the dispatch unguarded, so DecodeFile can call it inside its own Guarded
    // without wrapping twice.
    return Guarded([&] { return DecodeAs(format, data, size, options); });
}

TDecodedImage TGraphicLoader::DecodeAs(TGraphicFormat format, const uint8_t* data, size_t size,
                                       const TDecodeOptions& options) {
    if (format == TGraphicFormat::gfJpeg) return DecodeJpeg(data, size, options);
    if (format == TGraphicFormat::gfGif) return TGifDecoder::Decode(data, size, options);
    if (const auto metafile = MetafileKind(format))
        return TMetafileDecoder::Decode(data, size, *metafile, options);
    if (const auto kind = QtKind(format))
        return TQtImageDecoder::Decode(data, size, *kind, options);
    // Every named TGraphicFormat is handled above, so only a value outside the enumerators reaches
    // this.
    throw EGraphicError("unknown picture format");
}

TDecodedImage TGraphicLoader::DecodeFile(const std::string& fileName,
                                         const TDecodeOptions& options) {
    const std::optional<TGraphicFormat> format = FormatOf(fileName);
    // The extension is checked before the file is touched, so an unsupported name raises even when
    // no such file exists.
    if (!format) throw EGraphicError("unsupported picture format: " + fileName);
    return Guarded([&] {
        // Qt formats are decoded from the path rather than read into memory; this check gives the
        // same error ReadWholeFile would for a missing path or a directory.
        if (const auto kind = QtKind(*format)) {
            std::error_code error;
            if (!std::filesystem::is_regular_file(fileName, error))
                throw EGraphicError("not a readable file: " + fileName);
            return TQtImageDecoder::DecodeFile(fileName, *kind, options);
        }
        // bytes outlives DecodeAs, so the decoder's pointer into it stays valid for the whole
        // decode.
        const std::vector<uint8_t> bytes = ReadWholeFile(fileName);
        return DecodeAs(*format, bytes.data(), bytes.size(), options);
    });
}

void TGraphicLoader::LoadFile(TPicture& target, const std::string& fileName,
                              const TDecodeOptions& options) {
    // The decode finishes before target is touched, so any throw leaves target as it was.
    TDecodedImage image = DecodeFile(fileName, options);
    target.SetBitmap(std::move(image.Bitmap), std::move(image.Mask));
}

}  // namespace vantor
