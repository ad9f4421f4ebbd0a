/* A small X client for the show's end-to-end tests.
 *   show_probe cursor   prints "hidden" when the pointer's current image is fully transparent,
 *                       else "visible"
 *   show_probe saver    prints the server's screen-saver state: "on", "off" or "disabled"
 *   show_probe hold     maps a small window, gives it the input focus, prints its id and stays
 *                       until it is killed (the window that had the focus before a show)
 *   show_probe grabbed  prints which of "keyboard" and "pointer" another client holds, or "free"
 *   show_probe grab S   grabs keyboard and pointer, prints "held" and keeps them S seconds
 *   show_probe cover    maps a white window over the whole screen, prints its id and stays
 *                       until it is killed (another client's window mapped during a show) */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/scrnsaver.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy || argc < 2) return 2;
    if (strcmp(argv[1], "grab") == 0 && argc == 3) {
        Window root = DefaultRootWindow(dpy);
        if (XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) !=
                GrabSuccess ||
            XGrabPointer(dpy, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                         None, CurrentTime) != GrabSuccess)
            return 1;
        XSync(dpy, False);
        puts("held");
        fflush(stdout);
        usleep((useconds_t)(atof(argv[2]) * 1e6));
        return 0;
    }
    if (argc != 2) return 2;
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
    if (strcmp(argv[1], "grabbed") == 0) {
        Window root = DefaultRootWindow(dpy);
        int keyboard = XGrabKeyboard(dpy, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        int pointer = XGrabPointer(dpy, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                   None, None, CurrentTime);
        XUngrabKeyboard(dpy, CurrentTime);
        XUngrabPointer(dpy, CurrentTime);
        XSync(dpy, False);
        if (keyboard == GrabSuccess && pointer == GrabSuccess) puts("free");
        else printf("%s%s%s\n", keyboard != GrabSuccess ? "keyboard" : "",
                    keyboard != GrabSuccess && pointer != GrabSuccess ? " " : "",
                    pointer != GrabSuccess ? "pointer" : "");
        return 0;
    }
    if (strcmp(argv[1], "cover") == 0) {
        Screen* screen = DefaultScreenOfDisplay(dpy);
        Window w = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, WidthOfScreen(screen),
                                       HeightOfScreen(screen), 0, 0, WhitePixelOfScreen(screen));
        XStoreName(dpy, w, "cover");
        XSelectInput(dpy, w, StructureNotifyMask);
        XMapRaised(dpy, w);
        XEvent ev;
        do XNextEvent(dpy, &ev);
        while (ev.type != MapNotify);
        XSync(dpy, False);
        printf("%lu\n", (unsigned long)w);
        fflush(stdout);
        for (;;) XNextEvent(dpy, &ev);
    }
    return 2;
}
