// The menu bar in a top-level window's non-client area: layout, drawing, and the
// clicks and keys that open it.
#include "user/menu_loop.h"
#include "user/menu_text.h"
#include "user/menus.h"
#include "user/metrics.h"
#include "user/window_manager.h"

namespace nw::user {

namespace {

// Horizontal space on each side of an item's text; a separator on the bar gets only this width, as
// a plain gap.
constexpr int kItemPadding = 6;

// Shared by every window: a first, non-repeated Alt press sets it, and any other key press clears
// it. If it is still set when Alt is released, the bar is entered.
bool altAlone = false;  // Alt went down and up with no other key: enter the bar

// Compares each item's mnemonic with the key's virtual-key code as given, an uppercase letter or a
// digit, and returns the first match or -1.
int barItemWithMnemonic(const Menu& bar, char letter) {
    for (size_t i = 0; i < bar.items.size(); ++i)
        if (mnemonicOf(bar.items[i].text) == letter) return static_cast<int>(i);
    return -1;
}

// Items on the bar itself (no drop-down) send their command at once.
void chooseBarItem(Window& w, int index, bool byKeyboard) {
    // The menu is looked up again and the index checked against its current items, so a stale or
    // out-of-range index does nothing.
    Menu* bar = findMenu(w.menu);
    if (!bar || index < 0 || static_cast<size_t>(index) >= bar->items.size()) return;
    const MenuItem& item = bar->items[index];
    if (item.sub) {
        // Runs the modal menu loop with this item's drop-down open and returns only when that loop
        // ends; from the keyboard, the drop-down opens with its first item selected.
        runMenuBar(w.handle, index, true, byKeyboard);
    } else if (!item.grayed() && !item.separator()) {
        // Posted rather than sent, so the command arrives after the current input has been
        // handled. Grayed items and separators produce nothing.
        PostMessageA(w.handle, WM_COMMAND, item.id, 0);
    }
}

}  // namespace

// Lays the items out left to right from the bar's left edge, with no wrapping. Each rectangle
// leaves out the bar's bottom pixel. Example: padding 6 and text 30 wide give an item 42 wide, and
// the next item starts 42 further right. The result is empty when there is no menu or the bar has
// no height.
std::vector<RECT> menuBarItemRects(const Window& w) {
    std::vector<RECT> rects;
    const Menu* bar = findMenu(w.menu);
    const RECT area = menuBarRect(w);
    if (!bar || area.bottom <= area.top) return rects;
    LONG x = area.left;
    for (const MenuItem& item : bar->items) {
        const int width = item.separator() ? kItemPadding : menuTextWidth(item.text) + 2 * kItemPadding;
        rects.push_back(RECT{x, area.top, x + width, area.bottom - 1});
        x += width;
    }
    return rects;
}

// Rectangles from menuBarRect are window-relative, and at() moves them by origin into the
// surface's coordinates. The highlight and its open state come from the running menu loop.
void drawMenuBar(Window& w, nw::gdi::Surface& f, POINT origin, const RECT& clip) {
    const RECT area = menuBarRect(w);
    auto at = [&](RECT r) {
        return RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    };
    fillFrame(f, at(area), GetSysColor(COLOR_MENU), clip);
    const Menu* bar = findMenu(w.menu);
    if (!bar) return;
    bool open = false;
    const int highlighted = highlightedBarItem(w.handle, open);
    const std::vector<RECT> rects = menuBarItemRects(w);
    // Centres the text in the bar without its bottom line. Example: a bar height of 20 and text 13
    // high give (20 - 1 - 13) / 2 = 3.
    const int textTop = (kMenuBarHeight - 1 - menuTextHeight()) / 2;
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = bar->items[i];
        if (item.separator()) continue;
        const RECT r = at(rects[i]);
        // While its drop-down is open, the highlighted item's text moves one pixel right and down,
        // for a pressed look.
        const int shift = static_cast<int>(i) == highlighted && open ? 1 : 0;
        if (static_cast<int>(i) == highlighted) {
            // Classic look: a sunken frame while the drop-down shows, raised when only selected.
            const COLORREF tl = open ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
            const COLORREF br = open ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_BTNSHADOW);
            fillFrame(f, RECT{r.left, r.top, r.right, r.top + 1}, tl, clip);
            fillFrame(f, RECT{r.left, r.top, r.left + 1, r.bottom}, tl, clip);
            fillFrame(f, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br, clip);
            fillFrame(f, RECT{r.right - 1, r.top, r.right, r.bottom}, br, clip);
        }
        const POINT textAt{r.left + kItemPadding + shift, origin.y + area.top + textTop + shift};
        if (item.grayed()) {
            // Grayed text is drawn twice: a highlight-coloured copy one pixel down and to the
            // right, then the gray text on top, which gives an etched look.
            drawMenuText(f, POINT{textAt.x + 1, textAt.y + 1}, item.text, GetSysColor(COLOR_BTNHIGHLIGHT), clip);
            drawMenuText(f, textAt, item.text, GetSysColor(COLOR_GRAYTEXT), clip);
        } else {
            drawMenuText(f, textAt, item.text, GetSysColor(COLOR_MENUTEXT), clip);
        }
    }
}

// Only x is tested, because the caller has already checked that the point lies within the bar's
// rows. A point past the last item does nothing.
void menuBarClick(Window& w, POINT windowPoint) {
    const std::vector<RECT> rects = menuBarItemRects(w);
    for (size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i];
        if (windowPoint.x >= r.left && windowPoint.x < r.right) {
            chooseBarItem(w, static_cast<int>(i), false);
            return;
        }
    }
}

// Returns true when the bar takes the key, and the caller then posts no key message for it. Child
// windows, disabled windows and windows without a menu or with an empty bar never take a key.
bool menuKey(Window& top, const nw::backend::Event& ev) {
    const bool down = ev.type == nw::backend::EventType::KeyDown;
    if (top.isChild() || !top.menu || (top.style & WS_DISABLED)) return false;
    Menu* bar = findMenu(top.menu);
    if (!bar || bar->items.empty()) return false;
    if (ev.vk == VK_MENU) {
        if (down) {
            // Repeats from a held Alt neither set the flag again nor clear it.
            if (!ev.repeat) altAlone = true;
            // Alt going down is not taken, so the application still gets its key message.
            return false;
        }
        if (!altAlone) return false;
        altAlone = false;
        // Alt pressed and released on its own highlights the first bar item without opening a
        // drop-down.
        runMenuBar(top.handle, 0, false, false);
        return true;
    }
    if (!down) return false;
    // Any other key press cancels a pending Alt-alone.
    altAlone = false;
    const bool alt = (ev.mods & nw::backend::ModAlt) != 0;
    const bool ctrl = (ev.mods & nw::backend::ModCtrl) != 0;
    const bool shift = (ev.mods & nw::backend::ModShift) != 0;
    if (ev.vk == VK_F10 && !alt && !ctrl && !shift) {
        runMenuBar(top.handle, 0, false, false);
        return true;
    }
    // Alt with a letter or digit, without Ctrl, picks the bar item it underlines. If no item
    // matches, the key is not taken and goes on as a system key message.
    if (alt && !ctrl && ((ev.vk >= 'A' && ev.vk <= 'Z') || (ev.vk >= '0' && ev.vk <= '9'))) {
        const int index = barItemWithMnemonic(*bar, static_cast<char>(ev.vk));
        if (index < 0) return false;
        chooseBarItem(top, index, true);
        return true;
    }
    return false;
}

}  // namespace nw::user
