// The Qt core application that the players' timers and end notices need. Each music test makes
// one when the process has none and frees it (after its players) when it is done.
#pragma once

#include <QCoreApplication>

#include <memory>

namespace vantortest {

inline std::unique_ptr<QCoreApplication> CoreApplicationIfNone() {
    static int argc = 1;
    static char name[] = "unit_music";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return nullptr;
    return std::make_unique<QCoreApplication>(argc, argv);
}

}  // namespace vantortest
