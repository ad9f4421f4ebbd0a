/* A small X client for the show's end-to-end tests.
 *   show_probe cursor   prints "hidden" when the pointer's current image is fully transparent,
 *                       else "visible"
 *   show_probe saver    prints the server's screen-saver state: "on", "off" or "disabled"
 *   show_probe hold     maps a small window, gives it the input focus, prints its id and stays
 *                       until it is killed (the window that had the focus before a show) */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/scrnsaver.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy || argc != 2) return 2;
    if (strcmp(argv[1], "cursor") == 0) {
        XFixesCursorImage* img = XFixesGetCursorImage(dpy);
        if (!img) return 2;
        int opaque = 0;
        for (int i = 0; i < img->width * img->height; ++i)
            if ((img->pixels[i] >> 24) & 0xff) opaque = 1;
        puts(opaque ? "visible" : "hidden");
        return 0;
    }
    if (strcmp(argv[1], "saver") == 0) {
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        if (!XScreenSaverQueryInfo(dpy, DefaultRootWindow(dpy), info)) return 2;
        puts(info->state == ScreenSaverOn ? "on" : info->state == ScreenSaverOff ? "off" : "disabled");
        return 0;
    }
    if (strcmp(argv[1], "hold") == 0) {
        Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 10, 10, 100, 100, 0, 0, 0);
        XStoreName(dpy, w, "focus holder");
        XSelectInput(dpy, w, StructureNotifyMask);
        XMapWindow(dpy, w);
        XEvent ev;
        do XNextEvent(dpy, &ev);
        while (ev.type != MapNotify);
        XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        XSync(dpy, False);
        printf("%lu\n", (unsigned long)w);
        fflush(stdout);
        for (;;) XNextEvent(dpy, &ev);
    }
    return 2;
}
