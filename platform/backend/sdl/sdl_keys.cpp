/*
 * Maps an SDL key press to a Windows virtual-key code, whose VK_ constants come from windows.h.
 * meaningOfKey tries the keypad first, where NumLock and Shift choose between a digit and a
 * navigation key, then the named keys, letters, digits and function keys by symbol, and last the
 * key's physical position, so keys whose symbol is not Latin still get letter and digit codes.
 */
#include "backend/sdl/sdl_keys.h"

#include <windows.h>

namespace nw::backend::sdl {
namespace {

// Keypad digits and the decimal point: with NumLock on and no Shift they type; otherwise
// they are the navigation keys printed beneath them.
bool keypadMeaning(SDL_Keycode sym, bool numeric, KeyMeaning& out) {
    // One keypad key: its code and character when numeric, and the navigation code printed on it
    // otherwise.
    struct Pad {
        SDL_Keycode sym;
        int numericVk;
        char ch;
        int navigationVk;
    };
    static constexpr Pad pads[] = {
        {SDLK_KP_0, VK_NUMPAD0, '0', VK_INSERT},      {SDLK_KP_1, VK_NUMPAD1, '1', VK_END},
        {SDLK_KP_2, VK_NUMPAD2, '2', VK_DOWN},        {SDLK_KP_3, VK_NUMPAD3, '3', VK_NEXT},
        {SDLK_KP_4, VK_NUMPAD4, '4', VK_LEFT},        {SDLK_KP_5, VK_NUMPAD5, '5', VK_CLEAR},
        {SDLK_KP_6, VK_NUMPAD6, '6', VK_RIGHT},       {SDLK_KP_7, VK_NUMPAD7, '7', VK_HOME},
        {SDLK_KP_8, VK_NUMPAD8, '8', VK_UP},          {SDLK_KP_9, VK_NUMPAD9, '9', VK_PRIOR},
        {SDLK_KP_PERIOD, VK_DECIMAL, '.', VK_DELETE},
    };
    for (const Pad& pad : pads) {
        if (pad.sym != sym) continue;
        out.typesText = false;  // the character is decided here, not by the X keymap
        // Numeric keys type their own character; navigation keys keep ch at 0 and, with typesText
        // false, type nothing.
        if (numeric) {
            out.vk = pad.numericVk;
            out.ch = static_cast<unsigned char>(pad.ch);
        } else {
            out.vk = pad.navigationVk;
        }
        return true;
    }
    return false;
}

int namedKey(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_RETURN2: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    case SDLK_APPLICATION: return VK_APPS;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDLK_SCROLLLOCK: return VK_SCROLL;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: break;
    }
    // F1 to F12 run in order in both SDL's keycodes and the VK codes, so the offset carries over.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return VK_F1 + (sym - SDLK_F1);
    // SDL's letter keycodes are the lowercase characters, and Windows' letter codes are the
    // uppercase ones, so 'q' gives 'Q'.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    // Windows' digit-row codes are the digit characters themselves.
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    return 0;
}

// Layouts whose keys carry no Latin symbol (Cyrillic, Greek...) still need letter and
// digit codes for shortcuts: Windows takes them from the key's position then.
int keyByPosition(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL's digit-row scancodes run 1 to 9 and then 0, so 0 is handled on its own.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return '0';
    // The extra key beside the left Shift on ISO keyboards.
    if (scancode == SDL_SCANCODE_NONUSBACKSLASH) return VK_OEM_102;
    return 0;
}

}  // namespace

KeyMeaning meaningOfKey(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
    KeyMeaning meaning;
    // Keypad keys are numeric only with NumLock on and Shift up, so Shift with NumLock on gives
    // the navigation code.
    bool numeric = (mod & KMOD_NUM) && !(mod & KMOD_SHIFT);
    if (keypadMeaning(sym, numeric, meaning)) return meaning;
    meaning.vk = namedKey(sym);
    // Only when the symbol gives nothing; a Cyrillic letter key at the A position gives 'A'.
    if (meaning.vk == 0) meaning.vk = keyByPosition(scancode);
    return meaning;
}

}  // namespace nw::backend::sdl
