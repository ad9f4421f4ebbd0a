/* A small X client for the show's end-to-end tests.
 *   show_probe cursor   prints "hidden" when the pointer's current image is fully transparent,
 *                       else "visible"
 *   show_probe saver    prints the server's screen-saver state: "on", "off" or "disabled" */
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
    return 2;
}
