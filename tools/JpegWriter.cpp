// JPEG output through libjpeg (see JpegWriter.h). The bitmap's rows are blue, green, red, which
// libjpeg takes directly as JCS_EXT_BGR.
#include "tools/JpegWriter.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace vantorfx {

namespace {

// libjpeg keeps only a pointer to the jpeg_error_mgr, so it is the first member and OnError can
// cast that pointer back to the whole struct; jump is the setjmp target in Encode, and message
// receives the formatted error text.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Takes the place of libjpeg's default error_exit, which would end the process. It formats the
// error into the manager's buffer and jumps back to the setjmp in Encode, so it never returns to
// the libjpeg call that failed.
void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// No object with a destructor lives in this function: longjmp may leave it at any call.
bool Encode(const vantor::TBitmap& bitmap, FILE* file, int quality, char* message) {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.message[0] = 0;
    // setjmp gives 0 on the first pass. A nonzero value means OnError jumped here from inside a
    // libjpeg call, so the compressor is destroyed and the text is copied, bounded to the caller's
    // JMSG_LENGTH_MAX buffer.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(bitmap.Width());
    cinfo.image_height = JDIMENSION(bitmap.Height());
    cinfo.input_components = 3;
    // Three components in JCS_EXT_BGR match the bitmap's blue, green, red bytes, so rows need no
    // reordering. The colour space is set before jpeg_set_defaults, which reads it.
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, hence the cast; next_scanline advances with each
        // written row, top to bottom.
        JSAMPROW row = const_cast<JSAMPROW>(bitmap.ScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool WriteJpeg(const vantor::TBitmap& bitmap, const std::string& path, int quality,
               std::string& error) {
    // Only pf24bit rows have the three bytes per pixel that Encode declares.
    if (bitmap.Empty() || bitmap.PixelFormat() != vantor::TPixelFormat::pf24bit) {
        error = "only a non-empty 24-bit bitmap can be written as JPEG";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    char message[JMSG_LENGTH_MAX] = {};
    // Encode never closes the file, so it is closed here on both paths; a failed fclose turns a
    // successful encode into an error.
    const bool ok = Encode(bitmap, file, quality, message);
    const bool closed = std::fclose(file) == 0;
    if (!ok) error = "cannot encode " + path + ": " + message;
    if (ok && !closed) error = "cannot write " + path;
    return ok && closed;
}

}  // namespace vantorfx
