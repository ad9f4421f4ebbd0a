// See ModeApplication.h. Qt would abort the process when it cannot open a display; the check
// before it turns that into one clear line.
#include "platform/ui/ModeApplication.h"

#include "platform/ui/QtFolderGuard.h"

#include <QApplication>

#include <cstdio>

namespace vantor {

TModeApplication::TModeApplication(int argc, char** argv, const std::string& what)
    : argc_(argc) {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const std::string subject = what.empty() ? "" : " " + what;
        std::fprintf(stderr, "vantorscreen: no display to show%s on (DISPLAY is not set)\n",
                     subject.c_str());
        ready_ = false;
        return;
    }
    // Qt's configuration and plugins beside the program only where no one else could have put
    // them there.
    TQtFolderGuard::BeforeApplication();
    own_ = std::make_unique<QApplication>(argc_, argv);
    TQtFolderGuard::AfterApplication();
}

TModeApplication::~TModeApplication() = default;

}  // namespace vantor
