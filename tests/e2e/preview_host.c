/* A stand-in for the screen-saver host of the preview tests: one blue window of the given size
 * at the given place, whose id it prints once the window is mapped. Each line read from stdin
 * destroys that window ("destroy") while the process keeps running; at the end of stdin the
 * program ends.
 *
 *   preview_host WIDTH HEIGHT X Y [DEPTH]
 *
 * With DEPTH 32 the window has a 32-bit true-colour visual with alpha (as a compositing
 * screen saver daemon may choose) instead of the screen's default one.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        fprintf(stderr, "usage: preview_host WIDTH HEIGHT X Y [DEPTH]\n");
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
    unsigned long mask = CWBackPixel | CWOverrideRedirect;
    int depth = CopyFromParent;
    Visual* visual = CopyFromParent;
    XVisualInfo info;
    if (argc == 6 && atoi(argv[5]) == 32) {
        if (!XMatchVisualInfo(dpy, screen, 32, TrueColor, &info)) {
            fprintf(stderr, "preview_host: no 32-bit visual\n");
            return 1;
        }
        depth = 32;
        visual = info.visual;
        attributes.colormap = XCreateColormap(dpy, RootWindow(dpy, screen), visual, AllocNone);
        attributes.border_pixel = 0;
        attributes.background_pixel = 0xFF0000FF; /* opaque blue */
        mask |= CWColormap | CWBorderPixel;
    }
    const Window window = XCreateWindow(
        dpy, RootWindow(dpy, screen), atoi(argv[3]), atoi(argv[4]), (unsigned)atoi(argv[1]),
        (unsigned)atoi(argv[2]), 0, depth, InputOutput, visual, mask, &attributes);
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
