// Both libraries read from memory and report failure by return codes; neither is trusted with
// a size: the drawn size is worked out here (own size, the caller's wish, the pixel caps) before
// any pixel exists. Both metafile kinds become SVG and are drawn by Qt SVG, so shapes, text and
// bitmaps look alike whichever kind a picture is. libwmf's raster device was tried first and
// dropped: it loses filled ellipses and smooths stretched bitmaps. libwmf measures text with
// font files: it is pointed at the URW base fonts through their ghostscript font map.
#include "platform/graphics/MetafileDecoder.h"

#include "platform/graphics/DataBound.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/TextRenderer.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// libemf2svg ends its font lookups (text stored as glyph indices) with fontconfig's FcFini,
// which frees fontconfig's caches and asserts that nobody else holds them; in a program whose
// Qt fonts hold them, that aborts. This program therefore keeps fontconfig alive to the end:
// its FcFini, the one the libraries reach, does nothing.
extern "C" void FcFini(void) {}

#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_LEAK_CHECKED 1
#endif
#endif
#ifdef VANTOR_LEAK_CHECKED
// Both libraries look fonts up through fontconfig and leave the patterns they build there
// behind; in leak-checked builds that is reported as the libraries' leak, not this program's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace vantor {
namespace {

constexpr const char* FontDir = "/usr/share/fonts/type1/urw-base35";
constexpr const char* FontMap = "/etc/ghostscript/fontmap.d/10fonts-urw-base35.conf";

// The drawn size: the own size, shrunk to what the caller wants at least (proportions kept),
// and then to the caps.
QSize DrawnSize(int ownW, int ownH, const TDecodeOptions& options) {
    if (ownW <= 0 || ownH <= 0) throw EGraphicError("metafile: empty picture");
    double f = 1.0;
    if (options.MinimumSize) {
        const TPoint want = options.MinimumSize(ownW, ownH);
        f = std::min(1.0, std::max(double(want.X) / ownW, double(want.Y) / ownH));
    }
    const double cap = double(std::min(options.PixelLimit(), TMetafileDecoder::MaxDrawnPixels));
    const double pixels = double(ownW) * f * double(ownH) * f;
    if (pixels > cap) f *= std::sqrt(cap / pixels);
    const int w = std::max(1, int(std::lround(ownW * f)));
    const int h = std::max(1, int(std::lround(ownH * f)));
    if (int64_t(w) * h > options.PixelLimit()) throw EGraphicError("metafile picture too large");
    return {w, h};
}

// Copies a premultiplied ARGB picture into the result's bitmap and mask, one row at a time (no
// second full-size copy).
TDecodedImage FromPremultiplied(const QImage& src, int ownW, int ownH) {
    TDecodedImage image;
    image.FullWidth = ownW;
    image.FullHeight = ownH;
    image.Bitmap = TBitmap(src.width(), src.height());
    const size_t w = size_t(src.width());
    std::vector<uint8_t> mask(w * size_t(src.height()));
    bool opaque = true;
    for (int y = 0; y < src.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        uint8_t* dst = image.Bitmap.ScanLine(y);
        uint8_t* m = mask.data() + size_t(y) * w;
        for (size_t x = 0; x < w; ++x) {
            const QRgb c = qUnpremultiply(p[x]);
            dst[3 * x + 0] = uint8_t(qBlue(c));
            dst[3 * x + 1] = uint8_t(qGreen(c));
            dst[3 * x + 2] = uint8_t(qRed(c));
            m[x] = uint8_t(qAlpha(c));
            opaque = opaque && m[x] == 255;
        }
    }
    if (!opaque) image.Mask = std::move(mask);
    return image;
}

// Draws an SVG document whose view box is viewBox onto a transparent picture of the drawn size.
// Bitmaps are stretched pixel by pixel, as a metafile's default stretch mode does.
TDecodedImage RenderSvg(QByteArray svg, QSizeF viewBox, QSize drawn, int ownW, int ownH) {
    svg.replace("<image ", "<image image-rendering=\"optimizeSpeed\" ");
    TextRenderer::EnsureApplication();  // Qt draws the text
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) throw EGraphicError("metafile: unreadable records");
    renderer.setViewBox(QRectF(QPointF(0, 0), viewBox));
    QImage canvas(drawn, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) throw EGraphicError("metafile: out of memory");
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF(0, 0, drawn.width(), drawn.height()));
    }
    return FromPremultiplied(canvas, ownW, ownH);
}

// --- EMF -------------------------------------------------------------------------------------

TDecodedImage DecodeEmf(const uint8_t* data, size_t size, const TDecodeOptions& options) {
    // EMR_HEADER: type 1, then its size, rclBounds (device pixels, inclusive), rclFrame, and
    // the " EMF" signature at 40.
    if (!data || size < 88 || qFromLittleEndian<quint32>(data) != 1 ||
        std::memcmp(data + 40, " EMF", 4) != 0)
        throw EGraphicError("emf: not an enhanced metafile");
    const auto at = [&](size_t offset) {
        return int64_t(qFromLittleEndian<qint32>(data + offset));
    };
    const uint64_t headerSize = qFromLittleEndian<quint32>(data + 4);
    if (headerSize < 88 || headerSize > size || headerSize % 4 != 0)
        throw EGraphicError("emf: bad header size");
    const int64_t left = at(8), top = at(12), right = at(16), bottom = at(20);
    const int64_t ownW = right - left + 1, ownH = bottom - top + 1;
    if (right < left || bottom < top || ownW > 1 << 20 || ownH > 1 << 20)
        throw EGraphicError("emf: bad bounds");
    const QSize drawn = DrawnSize(int(ownW), int(ownH), options);

    generatorOptions generator{};
    generator.nameSpace = const_cast<char*>("");
    generator.emfplus = true;
    generator.svgDelimiter = true;
    char* svg = nullptr;
    size_t svgLength = 0;
    // libemf2svg reads the header's description and pixel format wherever the header says they
    // are, and further than they reach (the description's second string as long as the whole;
    // with no length, up to a zero unit anywhere). Neither is drawn, so the copy it gets has
    // both blanked: no offset, no length.
    std::vector<uint8_t> copy(data, data + size);
    std::memset(copy.data() + 60, 0, 8);  // nDescription, offDescription
    if (headerSize >= 100) std::memset(copy.data() + 88, 0, 8);  // cbPixelFormat, offPixelFormat
    const int ok =
        emf2svg(reinterpret_cast<char*>(copy.data()), size, &svg, &svgLength, &generator);
    const std::unique_ptr<char, decltype(&std::free)> owned(svg, &std::free);
    if (!ok || !svg || svgLength == 0) throw EGraphicError("emf: unreadable records");

    // One SVG unit is one device pixel of the header's bounds.
    return RenderSvg(QByteArray(svg, qsizetype(svgLength)), QSizeF(double(ownW), double(ownH)),
                     drawn, int(ownW), int(ownH));
}

// --- WMF -------------------------------------------------------------------------------------

// The logical page of a plain (not placeable) WMF: its first SetWindowOrg and SetWindowExt
// records, found by walking the record sizes; empty when it sets no extent.
QRect PlainWindow(const uint8_t* data, size_t size) {
    if (size < 18) return {};
    size_t pos = size_t(qFromLittleEndian<quint16>(data + 2)) * 2;  // header size in words
    QPoint origin;
    for (int records = 0; pos + 6 <= size && records < 4096; ++records) {
        const uint64_t words = qFromLittleEndian<quint32>(data + pos);
        const uint16_t function = qFromLittleEndian<quint16>(data + pos + 4);
        if (words < 3 || function == 0 || pos + words * 2 > size) break;
        if ((function == 0x020B || function == 0x020C) && words >= 5) {
            const int y = qFromLittleEndian<qint16>(data + pos + 6);
            const int x = qFromLittleEndian<qint16>(data + pos + 8);
            if (function == 0x020B) origin = {x, y};
            if (function == 0x020C && x != 0 && y != 0)
                return QRect(origin, QSize(std::abs(x), std::abs(y)));
        }
        pos += size_t(words) * 2;
    }
    return {};
}

// A device-independent bitmap at data[0, n): libwmf trusts its header and walks every pixel it
// declares, for a header that lies without end. Only headers whose size, depth and pixels fit
// in the record pass.
bool PlausibleDib(const uint8_t* data, size_t n) {
    if (n < 12) return false;
    const uint32_t headerSize = qFromLittleEndian<quint32>(data);
    int64_t width, height;
    int bits;
    uint32_t compression = 0;
    if (headerSize == 12) {
        width = qFromLittleEndian<quint16>(data + 4);
        height = qFromLittleEndian<quint16>(data + 6);
        bits = qFromLittleEndian<quint16>(data + 10);
    } else {
        static const uint32_t Known[] = {40, 52, 56, 64, 108, 124};
        if (std::find(std::begin(Known), std::end(Known), headerSize) == std::end(Known) ||
            headerSize > n)
            return false;
        width = qFromLittleEndian<qint32>(data + 4);
        height = std::abs(int64_t(qFromLittleEndian<qint32>(data + 8)));
        bits = qFromLittleEndian<quint16>(data + 14);
        compression = qFromLittleEndian<quint32>(data + 16);
    }
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const int64_t bytes = int64_t(n);
    if (compression == 0 || compression == 3) return (width * bits + 31) / 32 * 4 * height <= bytes;
    if (compression == 1 || compression == 2)
        return width * height <= bytes * TDataBound::RunLengthPixelsPerByte;
    return false;  // JPEG or PNG inside a bitmap record: libwmf draws neither
}

// Walks the records of a WMF (after its header) and refuses one whose bitmap records do not
// hold what they declare. Where each record keeps its bitmap follows the published layout.
void CheckWmfBitmaps(const uint8_t* data, size_t size) {
    size_t pos = 0;
    if (size >= 22 && qFromLittleEndian<quint32>(data) == 0x9AC6CDD7u) pos = 22;
    if (pos + 18 > size) return;  // libwmf refuses it itself
    pos += size_t(qFromLittleEndian<quint16>(data + pos + 2)) * 2;
    while (pos + 6 <= size) {
        const uint64_t words = qFromLittleEndian<quint32>(data + pos);
        const uint16_t function = qFromLittleEndian<quint16>(data + pos + 4);
        if (words < 3 || function == 0) return;
        const size_t end = size_t(std::min<uint64_t>(pos + words * 2, size));
        size_t dib = 0;  // offset of the bitmap in the record, 0 for none
        switch (function) {
            case 0x0F43:
                dib = 28;
                break;  // StretchDIB
            case 0x0B41:
                dib = 26;
                break;  // DIBStretchBlt
            case 0x0940:
                dib = 22;
                break;  // DIBBitBlt
            case 0x0D33:
                dib = 24;
                break;  // SetDIBToDev
            case 0x0142:
                dib = 10;
                break;  // DIBCreatePatternBrush
            default:
                break;
        }
        // The blits also come without a bitmap (a plain raster operation): a record too short
        // for a bitmap header has none.
        if (dib && pos + dib + 12 <= end && !PlausibleDib(data + pos + dib, end - pos - dib))
            throw EGraphicError("wmf: a bitmap record declares more than it holds");
        if (words * 2 > size - pos) return;
        pos += size_t(words) * 2;
    }
}

// libwmf's SVG writer leaves out the namespaces it uses, places inline images twice (by their
// attributes and again by a transform meant for a unit square) and draws solid fills half
// transparent when the background mode is transparent; each is put right here.
QByteArray RepairWmfSvg(QByteArray svg) {
    svg.replace("<svg ",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                "xmlns:xlink=\"http://www.w3.org/1999/xlink\" ");
    svg.replace("fill-opacity:0.5", "fill-opacity:1.0");
    for (qsizetype at = svg.indexOf("<image"); at >= 0; at = svg.indexOf("<image", at + 1)) {
        const qsizetype close = svg.indexOf('>', at);
        const qsizetype transform = svg.indexOf("transform=\"", at);
        if (close < 0 || transform < 0 || transform > close) continue;
        const qsizetype end = svg.indexOf('"', transform + 11);
        if (end < 0 || end > close) continue;
        svg.remove(transform, end + 1 - transform);
    }
    return svg;
}

// libwmf allocates what a record declares (a bitmap record's width times height) before
// reading it, and then walks every declared pixel. Its memory comes from here, within a budget
// in proportion to the file (a bitmap record's pixels are in the file, at 1 bit each at least):
// past it an allocation fails, which libwmf reports as an error of the file instead of asking
// the system for gigabytes and walking them.
class WmfMemory {
  public:
    explicit WmfMemory(size_t fileSize) : budget_(size_t(32) << 20) {
        budget_ += std::min<size_t>(fileSize, size_t(1) << 26) * 32;
    }

    static void* Allocate(void* context, size_t size) {
        auto* self = static_cast<WmfMemory*>(context);
        if (size > self->budget_ - self->used_) return nullptr;
        auto* block = static_cast<size_t*>(std::malloc(size + Header));
        if (!block) return nullptr;
        *block = size;
        self->used_ += size;
        return reinterpret_cast<char*>(block) + Header;
    }
    static void* Reallocate(void* context, void* memory, size_t size) {
        if (!memory) return Allocate(context, size);
        auto* self = static_cast<WmfMemory*>(context);
        size_t* block = BlockOf(memory);
        const size_t old = *block;
        if (size > old && size - old > self->budget_ - self->used_) return nullptr;
        auto* grown = static_cast<size_t*>(std::realloc(block, size + Header));
        if (!grown) return nullptr;
        *grown = size;
        self->used_ = self->used_ - old + size;
        return reinterpret_cast<char*>(grown) + Header;
    }
    static void Free(void* context, void* memory) {
        if (!memory) return;
        auto* self = static_cast<WmfMemory*>(context);
        size_t* block = BlockOf(memory);
        self->used_ -= *block;
        std::free(block);
    }

  private:
    static constexpr size_t Header = alignof(std::max_align_t);
    static size_t* BlockOf(void* memory) {
        return reinterpret_cast<size_t*>(static_cast<char*>(memory) - Header);
    }
    size_t budget_;
    size_t used_ = 0;
};

// One libwmf player over a block of memory, destroyed whatever happens.
class WmfPlayer {
  public:
    WmfPlayer(const uint8_t* data, size_t size) : memory_(size) {
        static char* fontDirs[] = {const_cast<char*>(FontDir), nullptr};
        wmfAPI_Options options{};
        unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR |
                              WMF_OPT_NO_DEBUG | WMF_OPT_ALLOC;
        options.context = &memory_;
        options.malloc = &WmfMemory::Allocate;
        options.realloc = &WmfMemory::Reallocate;
        options.free = &WmfMemory::Free;
        options.function = wmf_svg_function;
        if (std::filesystem::is_directory(FontDir)) {
            flags |= WMF_OPT_FONTDIRS;
            options.fontdirs = fontDirs;
        }
        if (std::filesystem::is_regular_file(FontMap)) {
            flags |= WMF_OPT_GS_FONTMAP;
            options.gs_fontmap_file = const_cast<char*>(FontMap);
        }
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None || !api_) {
            if (api_) wmf_api_destroy(api_);
            api_ = nullptr;
            throw EGraphicError("wmf: cannot start the player");
        }
        if (!data || size == 0 || size > size_t(LONG_MAX) ||
            wmf_mem_open(api_, const_cast<unsigned char*>(data), long(size)) != wmf_E_None) {
            // The destructor does not run for a constructor that throws.
            wmf_api_destroy(api_);
            api_ = nullptr;
            Fail();
        }
    }
    ~WmfPlayer() {
        if (api_) {
            wmf_mem_close(api_);
            wmf_api_destroy(api_);
        }
    }
    WmfPlayer(const WmfPlayer&) = delete;
    WmfPlayer& operator=(const WmfPlayer&) = delete;

    [[noreturn]] void Fail() const { throw EGraphicError("wmf: unreadable records"); }

    // The drawn extent in libwmf's device units (points).
    wmfD_Rect Scan() {
        wmfD_Rect bbox{};
        if (wmf_scan(api_, 0, &bbox) != wmf_E_None) Fail();
        return bbox;
    }

    // Plays the records as SVG, bbox (device units) mapped onto width x height.
    QByteArray PlayAsSvg(const wmfD_Rect& bbox, int width, int height) {
        wmf_svg_t* svg = WMF_SVG_GetData(api_);
        svg->out = wmf_stream_create(api_, nullptr);
        if (!svg->out) Fail();
        svg->bbox = bbox;
        svg->width = unsigned(width);
        svg->height = unsigned(height);
        svg->flags |= WMF_SVG_INLINE_IMAGES;
        wmfD_Rect box = bbox;
        const wmf_error_t played = wmf_play(api_, 0, &box);
        char* text = nullptr;
        unsigned long length = 0;
        // The text belongs to libwmf's own allocator, which the player's end frees.
        wmf_stream_destroy(api_, svg->out, &text, &length);
        svg->out = nullptr;
        if (played != wmf_E_None || !text || length == 0) Fail();
        return QByteArray(text, qsizetype(length));
    }

  private:
    WmfMemory memory_;  // outlives api_, whose end frees through it
    wmfAPI* api_ = nullptr;
};

TDecodedImage DecodeWmf(const uint8_t* data, size_t size, const TDecodeOptions& options) {
    // The page: a placeable file's bounding box at its units per inch; a plain file's window
    // (one logical unit a pixel); failing both, what the records draw. libwmf's device units
    // are points: placeable units * 72 / inch, plain logical units one to one.
    CheckWmfBitmaps(data, size);
    WmfPlayer player(data, size);
    wmfD_Rect page = player.Scan();
    double ownW = (page.BR.x - page.TL.x) * 96.0 / 72.0;
    double ownH = (page.BR.y - page.TL.y) * 96.0 / 72.0;
    if (size >= 22 && qFromLittleEndian<quint32>(data) == 0x9AC6CDD7u) {
        const int left = qFromLittleEndian<qint16>(data + 6),
                  top = qFromLittleEndian<qint16>(data + 8);
        const int right = qFromLittleEndian<qint16>(data + 10),
                  bottom = qFromLittleEndian<qint16>(data + 12);
        const int inch = qFromLittleEndian<quint16>(data + 14);
        if (inch > 0 && right != left && bottom != top) {
            const double points = 72.0 / inch;
            page.TL = {float(std::min(left, right) * points),
                       float(std::min(top, bottom) * points)};
            page.BR = {float(std::max(left, right) * points),
                       float(std::max(top, bottom) * points)};
            ownW = std::abs(right - left) * 96.0 / inch;
            ownH = std::abs(bottom - top) * 96.0 / inch;
        }
    } else if (const QRect window = PlainWindow(data, size); !window.isEmpty()) {
        page.TL = {float(window.left()), float(window.top())};
        page.BR = {float(window.left() + window.width()), float(window.top() + window.height())};
        ownW = window.width();
        ownH = window.height();
    }
    if (!(ownW >= 1 && ownH >= 1 && ownW <= 1 << 20 && ownH <= 1 << 20))
        throw EGraphicError("wmf: bad bounds");
    const int w = int(std::lround(ownW)), h = int(std::lround(ownH));
    const QSize drawn = DrawnSize(w, h, options);
    // The SVG is written at the own size; Qt scales it to the drawn size.
    return RenderSvg(RepairWmfSvg(player.PlayAsSvg(page, w, h)), QSizeF(w, h), drawn, w, h);
}

}  // namespace

TDecodedImage TMetafileDecoder::Decode(const uint8_t* data, size_t size, TKind kind,
                                       const TDecodeOptions& options) {
    return kind == TKind::Emf ? DecodeEmf(data, size, options) : DecodeWmf(data, size, options);
}

}  // namespace vantor
