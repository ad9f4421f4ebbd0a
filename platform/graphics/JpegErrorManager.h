// TJpegErrorManager: libjpeg's error manager as the decoder and the encoder use it. libjpeg
// reports a fatal error by calling an exit routine; Attach installs one that keeps libjpeg's text
// in Message and jumps back to Jump, which the caller sets with setjmp right beside its libjpeg
// calls (functions holding only plain C locals, so the jump never skips a destructor).
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace vantor {

struct TJpegErrorManager {
    jpeg_error_mgr Pub;  // first, so libjpeg's pointer to it is also a pointer to the whole
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];

    // Makes this the error manager of cinfo (a compress or decompress struct).
    template <typename Info>
    void Attach(Info& cinfo) {
        cinfo.err = jpeg_std_error(&Pub);
        Pub.error_exit = OnError;
        Message[0] = '\0';
    }

    static TJpegErrorManager* Of(j_common_ptr cinfo) {
        return reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    }

    [[noreturn]] static void OnError(j_common_ptr cinfo) {
        TJpegErrorManager* err = Of(cinfo);
        (*cinfo->err->format_message)(cinfo, err->Message);
        std::longjmp(err->Jump, 1);
    }
};

}  // namespace vantor
