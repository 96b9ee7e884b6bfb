// Turns SDL key symbols into the Windows virtual-key codes the layer's messages carry.
#ifndef NIBWISE_SDL_KEYS_H
#define NIBWISE_SDL_KEYS_H

#include <SDL.h>

#include <cstdint>

namespace nw::backend::sdl {

struct KeyMeaning {
    int vk = 0;             // 0: a key Windows programs are never told about
    uint32_t ch = 0;        // character the key types by itself (keypad only); 0: take it from text input
    bool typesText = true;  // false: any text input the press produced must be dropped
};

// sym/scancode/mod as in SDL_Keysym. Keypad keys follow the NumLock modifier as Windows does.
KeyMeaning meaningOfKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

}  // namespace nw::backend::sdl

#endif
