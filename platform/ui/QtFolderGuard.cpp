// See QtFolderGuard.h. Decisions are made once per process, before Qt reads anything.
#include "platform/ui/QtFolderGuard.h"

#include "platform/system/FileSystem.h"
#include "platform/system/TrustedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QtCore/private/qlibraryinfo_p.h>

#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace vantor {

namespace {

bool gConfigurationIgnored = false;
bool gPluginFolderIgnored = false;
std::string gFolder;

QString gConfiguration;  // Qt keeps a pointer to it

// A configuration naming the paths Qt was built with. Asked before the application object
// exists, Qt reads no qt.conf and answers with those; a configuration without them would not
// do, as Qt then takes the program's folder for the prefix. It lives in an anonymous memory
// file (never on disk), open for the life of the process.
bool UseBuiltInPaths() {
    QByteArray text = "[Paths]\n";
    std::vector<QLibraryInfo::LibraryPath> locations;
    for (int i = QLibraryInfo::PrefixPath; i <= QLibraryInfo::TestsPath; ++i)
        locations.push_back(QLibraryInfo::LibraryPath(i));
    locations.push_back(QLibraryInfo::SettingsPath);
    for (const QLibraryInfo::LibraryPath location : locations)
        text += QLibraryInfoPrivate::locationInfo(location).key.toUtf8() + '=' +
                QLibraryInfo::path(location).toUtf8() + '\n';
    const int fd = ::memfd_create("qt.conf", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (::write(fd, text.constData(), size_t(text.size())) != text.size()) {
        ::close(fd);
        return false;
    }
    gConfiguration = QStringLiteral("/proc/self/fd/%1").arg(fd);
    QLibraryInfoPrivate::qtconfManualPath = &gConfiguration;
    QLibraryInfoPrivate::reload();
    return true;
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The folder and each folder in it pass the rule; why says what failed first. hasFolders tells
// whether there is any folder in it at all (a plugin folder or not).
bool TrustedPluginFolder(const std::string& folder, std::string& why, bool& hasFolders) {
    hasFolders = false;
    bool trusted = TrustedFolder(folder, &why);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return trusted;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        hasFolders = true;
        if (trusted) trusted = TrustedFolder(path, &why);
    }
    ::closedir(dir);
    return trusted;
}

}  // namespace

void TQtFolderGuard::BeforeApplication(const std::string& folder) {
    gFolder = folder;
    if (gFolder.empty()) {
        const std::string program = ProgramFileName();
        const auto slash = program.rfind('/');
        if (slash == std::string::npos) return;
        gFolder = program.substr(0, slash);
    }
    while (gFolder.size() > 1 && gFolder.back() == '/') gFolder.pop_back();

    for (const char* name : {"qt6.conf", "qt.conf"}) {
        const std::string path = gFolder + "/" + name;
        std::string why;
        if (!Exists(path) || TrustedFile(path, &why)) continue;
        std::fprintf(stderr, "vantorscreen: ignoring %s: %s\n", path.c_str(), why.c_str());
        gConfigurationIgnored = true;
    }
    if (gConfigurationIgnored && !QCoreApplication::instance() && !UseBuiltInPaths())
        std::fprintf(stderr, "vantorscreen: cannot keep Qt from reading the file above\n");

    std::string why;
    bool hasFolders = false;
    gPluginFolderIgnored = !TrustedPluginFolder(gFolder, why, hasFolders);
    if (gPluginFolderIgnored && hasFolders)
        std::fprintf(stderr, "vantorscreen: ignoring Qt plugins beside the program: %s\n",
                     why.c_str());
}

void TQtFolderGuard::AfterApplication() {
    if (!gPluginFolderIgnored || !QCoreApplication::instance()) return;
    const QString folder = QString::fromStdString(gFolder);
    QCoreApplication::removeLibraryPath(folder);
    QCoreApplication::removeLibraryPath(QDir(folder).canonicalPath());
    QCoreApplication::removeLibraryPath(QCoreApplication::applicationDirPath());
}

bool TQtFolderGuard::ConfigurationIgnored() {
    return gConfigurationIgnored;
}

bool TQtFolderGuard::PluginFolderIgnored() {
    return gPluginFolderIgnored;
}

}  // namespace vantor
