/*
 * Maps an SDL keycode to the X keysym of the same key, 0 when there is none: printable Latin-1
 * codes pass through unchanged, function keys and keypad 1 to 9 go by offset, and the other keys
 * are listed one by one.
 */
#include "backend/sdl/sdl_x11_keysyms.h"

#include <X11/keysym.h>

namespace nw::backend::sdl {

unsigned long keysymOfKey(SDL_Keycode key) {
    // SDL names a key by the character it types, and Latin-1 keysyms are their characters.
    if ((key >= 0x20 && key <= 0x7E) || (key >= 0xA0 && key <= 0xFF)) return static_cast<unsigned long>(key);
    if (key >= SDLK_F1 && key <= SDLK_F12) return XK_F1 + (key - SDLK_F1);
    // The range covers keypad 1 to 9 only; keypad 0 and the decimal point are mapped in the
    // switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return XK_KP_1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return XK_BackSpace;
    case SDLK_TAB: return XK_Tab;
    case SDLK_RETURN: return XK_Return;
    case SDLK_ESCAPE: return XK_Escape;
    case SDLK_DELETE: return XK_Delete;
    case SDLK_INSERT: return XK_Insert;
    case SDLK_HOME: return XK_Home;
    case SDLK_END: return XK_End;
    case SDLK_PAGEUP: return XK_Prior;
    case SDLK_PAGEDOWN: return XK_Next;
    case SDLK_LEFT: return XK_Left;
    case SDLK_RIGHT: return XK_Right;
    case SDLK_UP: return XK_Up;
    case SDLK_DOWN: return XK_Down;
    case SDLK_LSHIFT: return XK_Shift_L;
    case SDLK_RSHIFT: return XK_Shift_R;
    case SDLK_LCTRL: return XK_Control_L;
    case SDLK_RCTRL: return XK_Control_R;
    case SDLK_LALT: return XK_Alt_L;
    case SDLK_RALT: return XK_Alt_R;
    case SDLK_LGUI: return XK_Super_L;
    case SDLK_RGUI: return XK_Super_R;
    case SDLK_MODE: return XK_Mode_switch;
    case SDLK_APPLICATION: return XK_Menu;
    case SDLK_CAPSLOCK: return XK_Caps_Lock;
    case SDLK_NUMLOCKCLEAR: return XK_Num_Lock;
    case SDLK_SCROLLLOCK: return XK_Scroll_Lock;
    case SDLK_PAUSE: return XK_Pause;
    case SDLK_PRINTSCREEN: return XK_Print;
    case SDLK_KP_ENTER: return XK_KP_Enter;
    case SDLK_KP_DIVIDE: return XK_KP_Divide;
    case SDLK_KP_MULTIPLY: return XK_KP_Multiply;
    case SDLK_KP_MINUS: return XK_KP_Subtract;
    case SDLK_KP_PLUS: return XK_KP_Add;
    case SDLK_KP_0: return XK_KP_0;
    case SDLK_KP_PERIOD: return XK_KP_Decimal;
    default: return 0;
    }
}

}  // namespace nw::backend::sdl
