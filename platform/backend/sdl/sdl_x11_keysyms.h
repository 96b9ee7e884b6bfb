// The X keysym a key of SDL's names: the way back from SDL's key codes to the X
// server's keyboard, which knows keys by keysym and keycode only.
#ifndef NIBWISE_SDL_X11_KEYSYMS_H
#define NIBWISE_SDL_X11_KEYSYMS_H

#include <SDL.h>

namespace nw::backend::sdl {

// The keysym of an SDL key code; 0 for keys this does not know.
unsigned long keysymOfKey(SDL_Keycode key);

}  // namespace nw::backend::sdl

#endif
