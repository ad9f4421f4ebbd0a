// libjpeg's calls sit in Compress, with its setjmp right beside them; it holds only plain C
// locals, so the longjmp of the error handler never skips a destructor. The file and the error
// text live in SaveToFile, outside the setjmp frame.
#include "platform/graphics/JpegEncoder.h"

#include "platform/graphics/GraphicError.h"
#include "platform/graphics/JpegErrorManager.h"

#include <cstdio>

namespace vantor {
namespace {

// Compresses every row of bitmap into file; false, with err->Message set, when libjpeg fails.
bool Compress(jpeg_compress_struct* cinfo, TJpegErrorManager* err, const TBitmap& bitmap,
              FILE* file, int quality) {
    if (setjmp(err->Jump)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    jpeg_stdio_dest(cinfo, file);
    cinfo->image_width = JDIMENSION(bitmap.Width());
    cinfo->image_height = JDIMENSION(bitmap.Height());
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bitmap.ScanLine(int(cinfo->next_scanline)));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

}  // namespace

void TJpegEncoder::SaveToFile(const TBitmap& bitmap, const std::string& path, int quality) {
    if (bitmap.Empty() || bitmap.PixelFormat() != TPixelFormat::pf24bit)
        throw EGraphicError("only a non-empty 24-bit bitmap can be written as JPEG");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw EGraphicError("cannot create " + path);
    jpeg_compress_struct cinfo{};
    TJpegErrorManager err{};
    err.Attach(cinfo);
    const bool ok = Compress(&cinfo, &err, bitmap, file, quality);
    const bool closed = std::fclose(file) == 0;
    if (!ok) throw EGraphicError("cannot encode " + path + ": " + err.Message);
    if (!closed) throw EGraphicError("cannot write " + path);
}

}  // namespace vantor
