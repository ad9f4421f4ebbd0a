// The main of the test programs that need a QApplication: the offscreen platform unless one is
// set (ctest sets it). Test discovery runs the program with --gtest_list_tests outside that
// environment, so no application is built then.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace vantor::test {

inline int RunQtTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return RUN_ALL_TESTS();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace vantor::test
