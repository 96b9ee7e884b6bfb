// Asks for the clipboard's text and vanishes before the owner can answer, as
// short-lived clipboard tools do. The owner's reply then names a window that no
// longer exists: a program must survive that.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "abandon_selection: cannot open display %s\n", XDisplayName(nullptr));
        return 1;
    }
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "UTF8_STRING", False),
                      XInternAtom(display, "ABANDONED", False), window, CurrentTime);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return 0;
}
