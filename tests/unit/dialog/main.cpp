// The dialog's tests build real widgets, so they run with a QApplication.
#include "unit/QtTestMain.h"

int main(int argc, char** argv) {
    return vantor::test::RunQtTests(argc, argv);
}
