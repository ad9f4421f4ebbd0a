// The display tests run with a QApplication, because the driver hands its steps to the UI thread
// through Qt's event loop.
#include "unit/QtTestMain.h"

int main(int argc, char** argv) {
    return vantor::test::RunQtTests(argc, argv);
}
