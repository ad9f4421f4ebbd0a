// giflib reads through a callback, here one that walks a memory block, so files and fuzz inputs
// take the same road. The file handle is closed by a small owner whatever happens; giflib's
// errors come back as return codes and become EGraphicError.
#include "platform/graphics/GifDecoder.h"

#include "platform/graphics/DataBound.h"
#include "platform/graphics/GraphicError.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>

namespace vantor {
namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

int ReadMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    const size_t n = std::min(size_t(std::max(length, 0)), r->size - r->pos);
    if (n) std::memcpy(buffer, r->data + r->pos, n);
    r->pos += n;
    return int(n);
}

class GifFile {
  public:
    explicit GifFile(MemoryReader* reader) {
        int error = 0;
        gif_ = DGifOpen(reader, ReadMemory, &error);
        if (!gif_) Fail(error);
    }
    ~GifFile() {
        int error = 0;
        DGifCloseFile(gif_, &error);
    }
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    GifFileType* operator->() const { return gif_; }
    GifFileType* get() const { return gif_; }

    // Raises with giflib's text for the last error.
    void Check(int result) const {
        if (result == GIF_ERROR) Fail(gif_->Error);
    }
    [[noreturn]] static void Fail(int error) {
        const char* text = GifErrorString(error);
        throw EGraphicError(std::string("GIF: ") + (text ? text : "corrupt data"));
    }

  private:
    GifFileType* gif_ = nullptr;
};

// Reads records up to the first image descriptor; returns the transparent index that the
// graphic control extension before it names, or -1.
int SkipToFirstImage(const GifFile& gif) {
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        gif.Check(DGifGetRecordType(gif.get(), &type));
        if (type == IMAGE_DESC_RECORD_TYPE) {
            gif.Check(DGifGetImageDesc(gif.get()));
            return transparent;
        }
        if (type == TERMINATE_RECORD_TYPE) throw EGraphicError("GIF: no image in file");
        if (type != EXTENSION_RECORD_TYPE) throw EGraphicError("GIF: unknown record");
        int code = 0;
        GifByteType* block = nullptr;
        gif.Check(DGifGetExtension(gif.get(), &code, &block));
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] == 4) {
            GraphicsControlBlock gcb{};
            if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
                transparent = gcb.TransparentColor;
        }
        while (block) gif.Check(DGifGetExtensionNext(gif.get(), &block));
    }
}

}  // namespace

TDecodedImage TGifDecoder::Decode(const uint8_t* data, size_t size, const TDecodeOptions& options) {
    MemoryReader reader{data, data ? size : 0, 0};
    GifFile gif(&reader);
    const int transparent = SkipToFirstImage(gif);

    const GifImageDesc& desc = gif->Image;
    if (desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0)
        throw EGraphicError("GIF: empty image");
    // A frame reaching past the logical screen widens the screen rather than being cut.
    const int64_t w = std::max<int64_t>(gif->SWidth, int64_t(desc.Left) + desc.Width);
    const int64_t h = std::max<int64_t>(gif->SHeight, int64_t(desc.Top) + desc.Height);
    if (w * h > options.PixelLimit())
        throw EGraphicError("GIF picture too large: " + std::to_string(w) + " x " +
                            std::to_string(h));
    // Nothing is allocated for a screen or frame that the file's codes could never fill.
    TDataBound::Check("GIF", w, h, int64_t(size), TDataBound::LzwPixelsPerByte);

    // Without any colour table, index i shows grey level i.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    GifColorType palette[256];
    for (int i = 0; i < 256; ++i) {
        const bool listed = map && i < map->ColorCount;
        palette[i] = listed ? map->Colors[i]
                            : GifColorType{GifByteType(map ? 0 : i), GifByteType(map ? 0 : i),
                                           GifByteType(map ? 0 : i)};
    }

    TDecodedImage image;
    image.FullWidth = int(w);
    image.FullHeight = int(h);
    image.Bitmap = TBitmap(int(w), int(h));
    TBitmap& bmp = image.Bitmap;  // black where no image pixel lands, as every new bitmap is
    std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);

    std::vector<GifPixelType> line(size_t(desc.Width));
    static constexpr int PassStart[] = {0, 4, 2, 1};
    static constexpr int PassStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? PassStart[pass] : 0;
        const int step = desc.Interlace ? PassStep[pass] : 1;
        for (int row = start; row < desc.Height; row += step) {
            gif.Check(DGifGetLine(gif.get(), line.data(), desc.Width));
            const int y = desc.Top + row;
            uint8_t* dst = bmp.ScanLine(y) + ptrdiff_t(desc.Left) * 3;
            uint8_t* m = mask.data() + size_t(y) * size_t(w) + size_t(desc.Left);
            for (int x = 0; x < desc.Width; ++x) {
                const int index = line[size_t(x)];
                if (index == transparent) continue;
                const GifColorType& c = palette[index];
                dst[3 * x + 0] = c.Blue;
                dst[3 * x + 1] = c.Green;
                dst[3 * x + 2] = c.Red;
                m[x] = 255;
            }
        }
    }
    if (!std::all_of(mask.begin(), mask.end(), [](uint8_t v) { return v == 255; }))
        image.Mask = std::move(mask);
    return image;
}

}  // namespace vantor
