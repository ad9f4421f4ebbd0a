/* A stand-in for the screen-saver host of the preview tests: one blue window of the given size
 * at the given place, whose id it prints once the window is mapped. Each line read from stdin
 * destroys that window ("destroy") while the process keeps running; at the end of stdin the
 * program ends.
 *
 *   preview_host WIDTH HEIGHT X Y
 */
#include <X11/Xlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: preview_host WIDTH HEIGHT X Y\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "preview_host: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(dpy);
    const unsigned long blue = 0x0000FF; /* TrueColor visual of Xvfb: 0xRRGGBB */
    XSetWindowAttributes attributes;
    attributes.background_pixel = blue;
    attributes.override_redirect = True;
    const Window window = XCreateWindow(
        dpy, RootWindow(dpy, screen), atoi(argv[3]), atoi(argv[4]), (unsigned)atoi(argv[1]),
        (unsigned)atoi(argv[2]), 0, CopyFromParent, InputOutput, CopyFromParent,
        CWBackPixel | CWOverrideRedirect, &attributes);
    XStoreName(dpy, window, "PreviewHost");
    XMapWindow(dpy, window);
    XSync(dpy, False);
    printf("%lu\n", (unsigned long)window);
    fflush(stdout);

    char line[64];
    int alive = 1;
    while (fgets(line, sizeof line, stdin)) {
        if (alive && strncmp(line, "destroy", 7) == 0) {
            XDestroyWindow(dpy, window);
            XSync(dpy, False);
            alive = 0;
            printf("destroyed\n");
            fflush(stdout);
        }
    }
    XCloseDisplay(dpy);
    return 0;
}
