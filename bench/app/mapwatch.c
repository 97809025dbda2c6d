// SPDX-License-Identifier: GPL-3.0-or-later
/* Times a program's start as the user sees it: from just before exec to the
 * X server's MapNotify of its window with a given title.
 *
 *   mapwatch TITLE PROGRAM [ARGS...]
 *       prints "<pid> <window id> <milliseconds>" once the window is mapped,
 *       then stays until the program ends (its exit status is ours).
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static int ignore_errors(Display* display, XErrorEvent* error) {
    /* A window may be gone before we look at it. */
    (void)display;
    (void)error;
    return 0;
}

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int has_title(Display* display, Window window, const char* title) {
    Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* value = NULL;
    int same = 0;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &value) == Success &&
        value) {
        same = strcmp((const char*)value, title) == 0;
        XFree(value);
        return same;
    }
    char* name = NULL;
    if (XFetchName(display, window, &name) && name) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "mapwatch: no display\n");
        return 2;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: mapwatch TITLE PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* title = argv[1];
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        perror("mapwatch: exec");
        _exit(127);
    }

    struct pollfd x = {ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify) {
                /* Its own MapNotify comes to a window that selects it, also
                 * after a window manager gave it a frame. */
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
            } else if (event.type == MapNotify && event.xmap.event == event.xmap.window &&
                       has_title(display, event.xmap.window, title)) {
                const double mapped = now_ms();
                printf("%d %lu %.1f\n", (int)child, (unsigned long)event.xmap.window,
                       mapped - start);
                fflush(stdout);
                XCloseDisplay(display);
                int status = 0;
                waitpid(child, &status, 0);
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "mapwatch: %s ended before its window was mapped\n", argv[2]);
            return 1;
        }
        if (now_ms() - start > 60000) {
            fprintf(stderr, "mapwatch: no window titled %s within a minute\n", title);
            kill(child, SIGTERM);
            return 1;
        }
        poll(&x, 1, 100);
    }
}
