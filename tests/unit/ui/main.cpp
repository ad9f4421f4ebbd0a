// The UI-layer tests need a QApplication.
#include "unit/QtTestMain.h"

int main(int argc, char** argv) {
    return vantor::test::RunQtTests(argc, argv);
}
