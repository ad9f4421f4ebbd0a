// The address check runs on the raw text before Qt parses it, so a value that Qt would repair
// into something else (a stray newline, a missing scheme) is refused rather than guessed at.
#include "platform/ui/ShellOpen.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace vantor {

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool IsShellAddress(const std::string& address) {
    size_t schemeLength = 0;
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        if (StartsWithNoCase(address, scheme)) schemeLength = std::string(scheme).size();
    }
    if (schemeLength == 0 || address.size() == schemeLength) return false;
    const bool control = std::any_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    if (control) return false;
    const QUrl url(QString::fromUtf8(address.data(), qsizetype(address.size())));
    if (!url.isValid()) return false;
    return url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 ||
           !url.host().isEmpty();
}

bool ShellOpen(const std::string& address) {
    if (!IsShellAddress(address)) return false;
    return QDesktopServices::openUrl(
        QUrl(QString::fromUtf8(address.data(), qsizetype(address.size()))));
}

}  // namespace vantor
