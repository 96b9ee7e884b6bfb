// The menu API: menus and their items, check marks and graying.
#include <cctype>
#include <functional>

#include "user/menus.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

using MenuTable = nw::HandleTable<Menu, 2>;
// Created on first use and shared by every menu function in this file; handles index into it.
MenuTable& menus() {
    static MenuTable table;
    return table;
}

// The popup flag is the only difference between CreateMenu and CreatePopupMenu records.
HMENU newMenu(bool popup) {
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    return static_cast<HMENU>(menus().add(std::move(menu)));
}

// Finds an item by command id (searching drop-downs too) or by position.
MenuItem* findItem(HMENU handle, UINT which, UINT flags, int depth = 0) {
    Menu* menu = findMenu(handle);
    // The depth cap bounds the recursion, so a chain of drop-downs that leads back to an ancestor
    // ends the search with null instead of recursing without end.
    if (!menu || depth > 16) return nullptr;
    // By position looks only at this menu's own items, not inside its drop-downs.
    if (flags & MF_BYPOSITION) return which < menu->items.size() ? &menu->items[which] : nullptr;
    for (MenuItem& item : menu->items) {
        // Items with a drop-down are searched inside but never matched by their own id; the search
        // is depth-first, so the first match in item order wins.
        if (item.sub) {
            if (MenuItem* inner = findItem(item.sub, which, flags, depth + 1)) return inner;
        } else if (!item.separator() && item.id == which) {
            return &item;
        }
    }
    return nullptr;
}

// Ignores which menu changed and redraws the frame of every top-level window that has any menu
// bar.
void redrawBarsShowing(HMENU) {
    for (HWND top : wm().topLevels)
        if (Window* w = lookup(top); w && w->menu) drawNonClient(*w);
}

}  // namespace

namespace nw::user {

Menu* findMenu(HMENU menu) {
    return menus().get(menu);
}

void resetMenus() {
    menus().clear();
}

// A doubled "&&" yields one literal '&', and a lone '&' at the very end is kept. The index is the
// mnemonic's position in the output, and only the first marker counts. For example, "Save &As"
// gives "Save As" with index 5, while "A&&B" gives "A&B" with -1.
std::string withoutPrefix(const std::string& text, int* mnemonicIndex) {
    std::string out;
    if (mnemonicIndex) *mnemonicIndex = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && mnemonicIndex && *mnemonicIndex < 0) *mnemonicIndex = static_cast<int>(out.size());
        }
        out += text[i];
    }
    return out;
}

char mnemonicOf(const std::string& text) {
    int index;
    const std::string plain = withoutPrefix(text, &index);
    // The char is cast to unsigned char before toupper, so bytes above 127 do not pass a negative
    // value.
    return index < 0 ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(plain[index])));
}

}  // namespace nw::user

HMENU WINAPI CreateMenu(void) {
    return newMenu(false);
}

HMENU WINAPI CreatePopupMenu(void) {
    return newMenu(true);
}

BOOL WINAPI AppendMenuA(HMENU handle, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
    Menu* menu = findMenu(handle);
    if (!menu) return FALSE;
    MenuItem item;
    // MF_BYPOSITION is a lookup mode, not item state, so it is dropped from the stored flags.
    item.flags = flags & ~MF_BYPOSITION;
    if (flags & MF_POPUP) {
        // For a drop-down, idNewItem carries the submenu handle. That menu must exist and may not
        // be the menu itself.
        item.sub = reinterpret_cast<HMENU>(idNewItem);
        if (!findMenu(item.sub) || item.sub == handle) return FALSE;
    } else if (!(flags & MF_SEPARATOR)) {
        item.id = idNewItem;
    }
    // Separators, bitmaps and owner-drawn items keep no text; a null caption becomes an empty
    // string.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))) item.text = newItem ? newItem : "";
    menu->items.push_back(std::move(item));
    return TRUE;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check) {
    // The check argument doubles as the lookup mode, so MF_BYPOSITION in it selects by position.
    // The result is the old MF_CHECKED bit, or -1 when no item matches.
    MenuItem* item = findItem(menu, idCheckItem, check);
    if (!item) return static_cast<DWORD>(-1);
    const DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable) {
    MenuItem* item = findItem(menu, idEnableItem, enable);
    // An unknown item yields -1, not FALSE; otherwise the result is the old gray/disabled bits.
    if (!item) return -1;
    const BOOL previous = static_cast<BOOL>(item->flags & (MF_GRAYED | MF_DISABLED));
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    // Graying shows on menu bars, so frames are redrawn at once.
    redrawBarsShowing(menu);
    return previous;
}

BOOL WINAPI DestroyMenu(HMENU handle) {
    Menu* menu = findMenu(handle);
    if (!menu) return FALSE;
    // The items are copied first because remove frees the Menu record; drop-downs are destroyed
    // afterwards, depth-first, from the copy.
    const std::vector<MenuItem> items = menu->items;
    menus().remove(handle);
    for (const MenuItem& item : items)
        if (item.sub) DestroyMenu(item.sub);
    for (HWND top : wm().topLevels)
        if (Window* w = lookup(top); w && w->menu == handle) w->menu = nullptr;
    return TRUE;
}

UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags) {
    MenuItem* item = findItem(menu, id, flags);
    if (!item) return static_cast<UINT>(-1);
    if (item->sub) {
        const Menu* sub = findMenu(item->sub);
        const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        // For a drop-down item, the submenu's item count goes in bits 8 and up, beside the low
        // byte of the flags. For example, a drop-down of 3 items with no other state gives (3 <<
        // 8) | MF_POPUP = 0x310.
        return (count << 8) | (item->flags & 0xFF) | MF_POPUP;
    }
    return item->flags;
}

HMENU WINAPI GetMenu(HWND hwnd) {
    const Window* w = lookup(hwnd);
    // Child windows always report no menu.
    return w && !w->isChild() ? w->menu : nullptr;
}

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
    Window* w = lookup(hwnd);
    if (!w || w->isChild() || (menu && !findMenu(menu))) return FALSE;
    const bool hadBar = w->menu != nullptr;
    w->menu = menu;
    // WM_SIZE is sent only when a bar appears or disappears, not when one bar replaces another.
    if (hadBar != (menu != nullptr)) {
        // The client area grew or shrank by the bar's height.
        invalidate(*w, nullptr, true, true);
        const RECT c = clientRectOf(*w);
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
    }
    // The window is looked up again because the WM_SIZE handler may have destroyed it.
    if (Window* again = lookup(hwnd)) drawNonClient(*again);
    return TRUE;
}

HMENU WINAPI GetSubMenu(HMENU menu, int pos) {
    Menu* m = findMenu(menu);
    // Null for an item with no drop-down as well as for a bad position.
    if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
    return m->items[pos].sub;
}

int WINAPI GetMenuItemCount(HMENU menu) {
    Menu* m = findMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}
