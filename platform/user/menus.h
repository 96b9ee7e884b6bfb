// Menu records shared by the menu API, the menu bar and the menu loop.
#ifndef NIBWISE_USER_MENUS_H
#define NIBWISE_USER_MENUS_H

#include <windows.h>

#include <string>
#include <vector>

namespace nw::user {

struct MenuItem {
    UINT flags = 0;       // MF_* state and kind
    UINT_PTR id = 0;      // command id (0 for separators and drop-downs)
    HMENU sub = nullptr;  // the drop-down of an MF_POPUP item
    std::string text;     // with '&' before the mnemonic
    bool separator() const { return (flags & MF_SEPARATOR) != 0; }
    bool grayed() const { return (flags & (MF_GRAYED | MF_DISABLED)) != 0; }
};

struct Menu {
    bool popup = false;
    std::vector<MenuItem> items;
};

Menu* findMenu(HMENU menu);
std::string withoutPrefix(const std::string& text, int* mnemonicIndex);
char mnemonicOf(const std::string& text);  // upper-case letter after '&', 0 when none

}  // namespace nw::user

#endif
