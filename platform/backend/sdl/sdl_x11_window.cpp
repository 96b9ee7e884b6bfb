/*
 * Reaches past SDL to the X window behind an SDL window. Each public function first resolves the
 * Display and Window through x11Of and returns quietly when the window is not on X11;
 * showWithoutFocus instead falls back to a plain SDL show. frameHintsFor turns a WindowRequest
 * into Motif function and decoration bits, which applyFrameHints writes as _MOTIF_WM_HINTS along
 * with the dialog window type. State changes go one of two ways: on a mapped window as a
 * _NET_WM_STATE client message for the window manager, on an unmapped one by rewriting the
 * property itself.
 */
#include "backend/sdl/sdl_x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace nw::backend::sdl {
namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;
};

// Fills out only when SDL reports the X11 subsystem, and returns true only when both display and
// window are set, so callers use out without further checks.
bool x11Of(SDL_Window* sdlWindow, X11Window& out) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    out.display = info.info.x11.display;
    out.window = info.info.x11.window;
    return out.display && out.window;
}

Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

std::vector<Atom> netWmState(const X11Window& x) {
    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 32-bit items, so a longer state list is cut short; a missing property
    // leaves data null and the result empty.
    if (XGetWindowProperty(x.display, x.window, atom(x.display, "_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type, &format,
                           &count, &remaining, &data) == Success &&
        data) {
        // With format 32 Xlib returns the items as longs, which is why the data can be read as an
        // array of Atom.
        if (type == XA_ATOM && format == 32) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            states.assign(atoms, atoms + count);
        }
        XFree(data);
    }
    return states;
}

bool isMapped(const X11Window& x) {
    XWindowAttributes attributes;
    // A failed XGetWindowAttributes counts as unmapped; IsUnviewable counts as mapped.
    return XGetWindowAttributes(x.display, x.window, &attributes) && attributes.map_state != IsUnmapped;
}

// Asks the window manager to add or remove states of a mapped window.
void changeNetWmState(const X11Window& x, bool add, Atom first, Atom second) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = x.window;
    event.xclient.message_type = atom(x.display, "_NET_WM_STATE");
    event.xclient.format = 32;
    // l[0] is 1 to add and 0 to remove; l[1] and l[2] name up to two states, with None in a slot
    // that is not used.
    event.xclient.data.l[0] = add ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(first);
    event.xclient.data.l[2] = static_cast<long>(second);
    event.xclient.data.l[3] = 1;  // a normal application
    // Sent to the root window with the substructure masks, where the window manager listens for
    // such requests.
    XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(x.display);
}

// The shown window and the window the focus was handed back to, whose focus events the detour
// produced.
struct FocusDetour {
    Window windows[2];
};

// Predicate for XCheckIfEvent; arg points at a FocusDetour on the caller's stack for the length of
// the loop.
Bool isFocusEventOf(Display*, XEvent* event, XPointer arg) {
    const auto* detour = reinterpret_cast<const FocusDetour*>(arg);
    if (event->type != FocusIn && event->type != FocusOut) return False;
    return event->xfocus.window == detour->windows[0] || event->xfocus.window == detour->windows[1];
}

}  // namespace

X11FrameHints frameHintsFor(const WindowRequest& request) {
    X11FrameHints hints;
    hints.dialog = request.dialog;
    // A maximise button without a sizing border still lets the window fill the screen.
    hints.sizable = request.resizable || request.maximizable;
    // Every window may be moved and shows a border and title; each request flag adds its own
    // function and decoration bits.
    hints.functions = MwmFuncMove;
    hints.decorations = MwmDecorBorder | MwmDecorTitle;
    if (request.resizable) {
        hints.functions |= MwmFuncResize;
        hints.decorations |= MwmDecorResizeHandle;
    }
    if (request.closable) {
        hints.functions |= MwmFuncClose;
        hints.decorations |= MwmDecorMenu;
    }
    if (request.minimizable) {
        hints.functions |= MwmFuncMinimize;
        hints.decorations |= MwmDecorMinimize;
    }
    if (request.maximizable) {
        hints.functions |= MwmFuncMaximize;
        hints.decorations |= MwmDecorMaximize;
    }
    return hints;
}

void applyFrameHints(SDL_Window* window, const X11FrameHints& hints) {
    X11Window x;
    if (!x11Of(window, x)) return;
    // Bit 0 marks the functions field as filled and bit 1 the decorations field; the last two
    // fields stay zero.
    constexpr unsigned long kFunctionsAndDecorations = (1ul << 0) | (1ul << 1);
    long motif[5] = {static_cast<long>(kFunctionsAndDecorations), static_cast<long>(hints.functions),
                     static_cast<long>(hints.decorations), 0, 0};
    const Atom motifHints = atom(x.display, "_MOTIF_WM_HINTS");
    // The property's type is the atom itself, and five 32-bit items are written, matching the
    // five-long array.
    XChangeProperty(x.display, x.window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(motif), 5);
    if (hints.dialog) {
        // Only dialogs get a window type here; for the others the type is left as it is.
        Atom type = atom(x.display, "_NET_WM_WINDOW_TYPE_DIALOG");
        XChangeProperty(x.display, x.window, atom(x.display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&type), 1);
    }
    XFlush(x.display);
}

void setX11Modal(SDL_Window* window, bool modal) {
    X11Window x;
    if (!x11Of(window, x)) return;
    const Atom modalState = atom(x.display, "_NET_WM_STATE_MODAL");
    // Once mapped, the window manager owns _NET_WM_STATE, so the change is asked of it.
    if (isMapped(x)) {
        changeNetWmState(x, modal, modalState, None);
        return;
    }
    // Before mapping the client owns the property.
    std::vector<Atom> states = netWmState(x);
    const bool has = std::find(states.begin(), states.end(), modalState) != states.end();
    // Nothing is written when the state already matches.
    if (has == modal) return;
    if (modal) states.push_back(modalState);
    else std::erase(states, modalState);
    // The whole list is written back, so states set earlier are kept; an empty list leaves the
    // property with zero items.
    XChangeProperty(x.display, x.window, atom(x.display, "_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()), static_cast<int>(states.size()));
    XFlush(x.display);
}

bool hasX11Focus(SDL_Window* window) {
    X11Window x;
    if (!x11Of(window, x)) return false;
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(x.display, &focus, &revertTo);
    // Only the top-level X window counts; focus on the root or on another window gives false.
    return focus == x.window;
}

void leaveMaximized(SDL_Window* window) {
    X11Window x;
    if (!x11Of(window, x)) return;
    // Read from the server: SDL learns of the state only when it next reads its events.
    const Atom vertical = atom(x.display, "_NET_WM_STATE_MAXIMIZED_VERT");
    const Atom horizontal = atom(x.display, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const std::vector<Atom> states = netWmState(x);
    const bool maximized =
        std::any_of(states.begin(), states.end(), [&](Atom state) { return state == vertical || state == horizontal; });
    // Both maximised states go in one message, even when only one of them is set.
    if (maximized) changeNetWmState(x, false, vertical, horizontal);
}

void showWithoutFocus(SDL_Window* window) {
    X11Window x;
    if (!x11Of(window, x)) {
        SDL_ShowWindow(window);
        return;
    }
    Window before = None;
    int revertTo = RevertToParent;
    XGetInputFocus(x.display, &before, &revertTo);
    SDL_ShowWindow(window);
    Window after = None;
    int ignored = 0;
    XGetInputFocus(x.display, &after, &ignored);
    // Nothing is undone when the show did not take the focus or the window already had it.
    if (after != x.window || before == x.window) return;
    XSetInputFocus(x.display, before, revertTo, CurrentTime);
    // XSync waits until the server has handled both focus changes, so their events are queued
    // before the search below.
    XSync(x.display, False);
    // For the program the focus never moved: the detour's focus events are dropped unseen.
    FocusDetour detour{{x.window, before}};
    XEvent event;
    // Removes each queued FocusIn and FocusOut of the two windows and leaves all other events in
    // their order.
    while (XCheckIfEvent(x.display, &event, isFocusEventOf, reinterpret_cast<XPointer>(&detour))) {}
}

}  // namespace nw::backend::sdl
