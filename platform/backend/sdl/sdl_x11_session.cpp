#include "backend/sdl/sdl_x11_session.h"

#include "backend/sdl/sdl_x11_keysyms.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace nw::backend::sdl {
namespace {

Display* asDisplay(void* display) {
    return static_cast<Display*>(display);
}

}  // namespace

bool X11Session::attach(SDL_Window* window) {
    if (display_) return true;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display_ = info.info.x11.display;
    return display_ != nullptr;
}

bool X11Session::waitForEvents(int timeoutMs) {
    Display* display = asDisplay(display_);
    // Events Xlib has already read (during a round trip since SDL last looked) are
    // not on the socket any more.
    if (XEventsQueued(display, QueuedAfterFlush) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    return poll(&connection, 1, timeoutMs) > 0;
}

void X11Session::trackOutsideClicks(bool on) {
    Display* display = asDisplay(display_);
    if (!display || on == tracking_) return;
    tracking_ = on;
    SDL_EventState(SDL_SYSWMEVENT, on ? SDL_ENABLE : SDL_DISABLE);
    if (!on) {
        XUngrabPointer(display, CurrentTime);
        XFlush(display);
        return;
    }
    if (!catcher_) {
        // A grab needs a window that is mapped; this one is one pixel off screen and takes no input of its own.
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        catcher_ = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly, CopyFromParent,
                                 CWOverrideRedirect, &attributes);
        XMapWindow(display, catcher_);
    }
    // Owner events: presses in the program's own windows reach them as usual; only
    // those elsewhere are reported to the catcher.
    XGrabPointer(display, catcher_, True, ButtonPressMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync, None, None,
                 CurrentTime);
    XFlush(display);
}

bool X11Session::isOutsideClick(const SDL_Event& event, int& screenX, int& screenY) const {
    if (!tracking_ || event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // Buttons 4 to 7 are wheel notches, not clicks.
    if (x.type != ButtonPress || x.xbutton.window != catcher_ || x.xbutton.button > Button3) return false;
    screenX = x.xbutton.x_root;
    screenY = x.xbutton.y_root;
    return true;
}

bool X11Session::keyIsUp(SDL_Scancode scancode) const {
    Display* display = asDisplay(display_);
    unsigned long keysym = keysymOfKey(SDL_GetKeyFromScancode(scancode));
    if (!display || !keysym) return false;
    KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (!keycode) return false;
    char keys[32];
    XQueryKeymap(display, keys);
    return !(keys[keycode / 8] & (1 << (keycode % 8)));
}

}  // namespace nw::backend::sdl
