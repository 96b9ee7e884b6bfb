// What the X window manager is told about a window beyond what SDL tells it:
// the window's type, the frame buttons and sizing its styles allow, modality; and
// the few window operations SDL does differently from what the layer needs.
// Everything here does nothing where the window is not on X11.
#ifndef NIBWISE_SDL_X11_WINDOW_H
#define NIBWISE_SDL_X11_WINDOW_H

#include <SDL.h>

#include "backend/backend.h"

namespace nw::backend::sdl {

// The Motif hints (_MOTIF_WM_HINTS) and window type a decorated window gets.
struct X11FrameHints {
    unsigned long functions = 0;    // MWM_FUNC_* bits: what the user may do to the window
    unsigned long decorations = 0;  // MWM_DECOR_* bits: what the frame shows
    bool sizable = false;           // false: SDL fixes the size (equal minimum and maximum size hints)
    bool dialog = false;            // _NET_WM_WINDOW_TYPE_DIALOG rather than NORMAL
};

enum : unsigned long {
    MwmFuncResize = 1ul << 1,
    MwmFuncMove = 1ul << 2,
    MwmFuncMinimize = 1ul << 3,
    MwmFuncMaximize = 1ul << 4,
    MwmFuncClose = 1ul << 5,
    MwmDecorBorder = 1ul << 1,
    MwmDecorResizeHandle = 1ul << 2,
    MwmDecorTitle = 1ul << 3,
    MwmDecorMenu = 1ul << 4,
    MwmDecorMinimize = 1ul << 5,
    MwmDecorMaximize = 1ul << 6,
};

X11FrameHints frameHintsFor(const WindowRequest& request);

// For a window SDL created hidden, before it is first shown.
void applyFrameHints(SDL_Window* window, const X11FrameHints& hints);
void setX11Modal(SDL_Window* window, bool modal);
// A maximised window ignores the sizes the program sets: it is restored first.
void leaveMaximized(SDL_Window* window);
// Whether the window has the X keyboard focus now.
bool hasX11Focus(SDL_Window* window);
// With no window manager SDL gives the keyboard focus to every window it shows;
// a pop-up menu must leave it where it is, or it goes nowhere when the menu closes.
void showWithoutFocus(SDL_Window* window);

}  // namespace nw::backend::sdl

#endif
