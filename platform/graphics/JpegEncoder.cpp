// libjpeg's calls sit in Compress, with its setjmp right beside them; it holds only plain C
// locals, so the longjmp of the error handler never skips a destructor. The file and the error
// text live in SaveToFile, outside the setjmp frame.
#include "platform/graphics/JpegEncoder.h"

#include "platform/graphics/GraphicError.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace vantor {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is also a pointer to the whole
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    longjmp(err->jump, 1);
}

// Compresses every row of bitmap into file; false, with err->message set, when libjpeg fails.
bool Compress(jpeg_compress_struct* cinfo, ErrorManager* err, const TBitmap& bitmap, FILE* file,
              int quality) {
    if (setjmp(err->jump)) {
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
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    const bool ok = Compress(&cinfo, &err, bitmap, file, quality);
    const bool closed = std::fclose(file) == 0;
    if (!ok) throw EGraphicError("cannot encode " + path + ": " + err.message);
    if (!closed) throw EGraphicError("cannot write " + path);
}

}  // namespace vantor
