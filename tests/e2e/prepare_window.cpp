// A one-window program for the end-to-end test of the display control: a window at (0, 0) of
// the given size holds one client-aligned display control, which loads and prepares the given
// picture and brings it in with a threaded transition. When the transition has completed the
// program writes the ready file and keeps the window up until it is killed.
#include "display/Vantorscreen.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: prepare_window W H COLOR CENTER PICTURE READYFILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    const std::string picture = argv[5], ready = argv[6];

    QWidget window;
    window.setGeometry(0, 0, w, h);  // no window manager: place it ourselves
    vantor::TVantorscreen control(&window);
    control.SetAlign(vantor::TAlign::alClient);
    control.SetColor(vantor::TColor(std::strtoul(argv[3], nullptr, 10)));
    control.SetCenter(std::atoi(argv[4]) != 0);
    control.SetStyle(3);
    control.SetStep(10);
    control.SetDelay(20);
    control.OnComplete = [&](vantor::TGraphicControl*) {
        control.Refresh();
        if (FILE* f = std::fopen(ready.c_str(), "w")) std::fclose(f);
    };
    window.show();
    app.processEvents();
    if (!control.LoadPictureFile(picture)) {
        std::fprintf(stderr, "prepare_window: cannot load %s\n", picture.c_str());
        return 1;
    }
    control.Execute();
    return app.exec();
}
