/*
 * While it lives, the recorder registers itself as the desktop handler for five schemes and
 * appends each requested address, as a string, to opened; its destructor removes all five
 * handlers.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

namespace vantortest {

namespace {
const char* const Schemes[] = {"http", "https", "mailto", "file", "ftp"};
}

UrlRecorder::UrlRecorder() {
    for (const char* scheme : Schemes) QDesktopServices::setUrlHandler(scheme, this, "open");
}

UrlRecorder::~UrlRecorder() {
    for (const char* scheme : Schemes) QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::open(const QUrl& url) {
    opened << url.toString();
}

}  // namespace vantortest
