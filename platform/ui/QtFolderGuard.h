// TQtFolderGuard: keeps Qt from taking configuration and plugins from beside the program when
// that place could hold someone else's files. Qt reads qt.conf (or qt6.conf) from the program's
// folder, and searches the program's folder for plugin folders (platforms/, imageformats/, ...);
// a planted qt.conf alone is enough to make the saver abort, and a planted plugin is code inside
// the process that checks the password. Both are used only when they pass TrustedFile (owned by
// root or the user, not writable by group or others); otherwise one line on stderr says what is
// ignored.
//
// Qt 6.4 has no public way to keep its qt.conf lookup away from the program's folder. Its
// library-info code does honour a configuration file named by QLibraryInfoPrivate's
// qtconfManualPath (the hook qmake and qtpaths use for --qtconf); the guard points that at a
// configuration holding the paths Qt was built with (read before the application object exists,
// when Qt looks at no qt.conf), which is exactly what Qt uses when there is no qt.conf.
//
// The program's folder is in Qt's plugin search from the application object's construction on,
// and nothing public removes it before. After the construction the guard removes it (and so every
// plugin loader created later, such as the picture formats', never looks there); during the
// construction Qt's installed plugin folder is searched first, so only a plugin key that the
// installation lacks (a platform theme named after the desktop, say) could come from there.
#pragma once

#include <string>

namespace vantor {

class TQtFolderGuard {
  public:
    // Call before the application object is made. folder: the program's folder ("" for the
    // running program's own).
    static void BeforeApplication(const std::string& folder = "");
    // Call right after it is made.
    static void AfterApplication();

    // What BeforeApplication decided.
    static bool ConfigurationIgnored();
    static bool PluginFolderIgnored();
};

}  // namespace vantor
