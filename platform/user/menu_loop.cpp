// The modal menu loop: drop-downs as pop-up windows of their own, driven by the
// mouse and the keyboard, for the menu bar and for TrackPopupMenu alike.
#include <algorithm>

#include "user/menu_loop.h"
#include "user/menu_text.h"
#include "user/menus.h"
#include "user/metrics.h"
#include "user/window_manager.h"

using namespace nw::user;
using nw::backend::Event;
using nw::backend::EventType;

namespace {

// Popup windows are recognised by this class name in isMenuWindow. registerPopupClass registers it
// once.
constexpr const char* kPopupClass = "#32768";
constexpr int kPopupEdge = 3;     // two-pixel raised edge and one pixel of face
constexpr int kCheckColumn = 18;  // room for check marks at the left
constexpr int kArrowColumn = 18;  // room for the drop-down arrow at the right
constexpr int kSeparatorHeight = 8;

// One open drop-down: its menu, its popup window, and the selected item index, or -1 for none. In
// Loop::levels, index 0 is the outermost drop-down.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    int selected = -1;
};

// State of one modal menu session. The owner receives the menu messages. onBar marks a menu bar
// session; barIndex is the highlighted bar item, and barOpen tells whether that item's drop-down
// is showing. chosen holds the command to deliver, 0 for none. Setting modal.ended stops
// runModalLoop.
struct Loop {
    HWND owner = nullptr;
    bool onBar = false;
    int barIndex = -1;
    bool barOpen = false;
    std::vector<Level> levels;
    UINT_PTR chosen = 0;
    ModalLoop modal;
};
// Points to the Loop on the stack of runMenuBar or TrackPopupMenu while a session runs. Both
// refuse to start while it is non-null, so only one session exists at a time.
Loop* running = nullptr;

int itemHeight() {
    return menuTextHeight() + 6;
}

// Stacks the item rectangles from kPopupEdge downward in popup client coordinates, inset by the
// edge on both sides. Example: with text 13 high, items are 19 tall, so the first spans y 3 to 22
// and a separator after it spans 22 to 30.
std::vector<RECT> itemRects(const Menu& menu, int width) {
    std::vector<RECT> rects;
    LONG y = kPopupEdge;
    for (const MenuItem& item : menu.items) {
        const int h = item.separator() ? kSeparatorHeight : itemHeight();
        rects.push_back(RECT{kPopupEdge, y, width - kPopupEdge, y + h});
        y += h;
    }
    return rects;
}

// Must match itemRects. Width is 2·3 + 18 + widest text + 18; a widest text of 60 gives 102.
// Height is the item heights plus both edges.
SIZE popupSize(const Menu& menu) {
    int widest = 0;
    for (const MenuItem& item : menu.items)
        if (!item.separator()) widest = std::max(widest, menuTextWidth(item.text));
    const int width = 2 * kPopupEdge + kCheckColumn + widest + kArrowColumn;
    int height = 2 * kPopupEdge;
    for (const MenuItem& item : menu.items) height += item.separator() ? kSeparatorHeight : itemHeight();
    return SIZE{width, height};
}

// Maps a popup window back to its level. Returns null when no session runs or the window is not
// one of its levels.
Level* levelOf(HWND window) {
    if (!running) return nullptr;
    for (Level& l : running->levels)
        if (l.window == window) return &l;
    return nullptr;
}

// Each of the 7 columns is 3 pixels tall and starts at tops[x]. The lowest column is at x = 2, and
// from there the tick rises to the right.
void drawCheck(nw::gdi::Surface& f, POINT at, COLORREF color, const RECT& clip) {
    // The classic tick, three pixels thick: a short stroke down, a long one up.
    static const int tops[7] = {2, 3, 4, 3, 2, 1, 0};
    for (int x = 0; x < 7; ++x)
        fillFrame(f, RECT{at.x + x, at.y + tops[x], at.x + x + 1, at.y + tops[x] + 3}, color, clip);
}

// Paints the whole popup directly into the window's frame surface and then marks it all dirty.
// Nothing is drawn if the window, its frame or its level's menu is gone.
void drawPopup(HWND hwnd) {
    Window* w = lookup(hwnd);
    Level* level = levelOf(hwnd);
    Menu* menu = level ? findMenu(level->menu) : nullptr;
    if (!w || !w->frame || !menu) return;
    nw::gdi::Surface& f = *w->frame;
    const RECT all{0, 0, f.width, f.height};
    fillFrame(f, all, GetSysColor(COLOR_MENU), all);
    auto box = [&](RECT r, COLORREF tl, COLORREF br) {
        fillFrame(f, RECT{r.left, r.top, r.right, r.top + 1}, tl, all);
        fillFrame(f, RECT{r.left, r.top, r.left + 1, r.bottom}, tl, all);
        fillFrame(f, RECT{r.left, r.bottom - 1, r.right, r.bottom}, br, all);
        fillFrame(f, RECT{r.right - 1, r.top, r.right, r.bottom}, br, all);
    };
    // The two nested bevels make the outer two pixels; with one pixel of face they fill
    // kPopupEdge.
    box(all, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    box(RECT{1, 1, f.width - 1, f.height - 1}, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    const std::vector<RECT> rects = itemRects(*menu, f.width);
    const int textHeight = menuTextHeight();
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = menu->items[i];
        const RECT& r = rects[i];
        if (item.separator()) {
            // Draws two centred lines. Example: an item spanning 22 to 30 gives y = 25, with
            // shadow on row 25 and highlight on row 26.
            const LONG y = (r.top + r.bottom) / 2 - 1;
            fillFrame(f, RECT{r.left + 1, y, r.right - 1, y + 1}, GetSysColor(COLOR_BTNSHADOW), all);
            fillFrame(f, RECT{r.left + 1, y + 1, r.right - 1, y + 2}, GetSysColor(COLOR_BTNHIGHLIGHT), all);
            continue;
        }
        // Keys and hover can select grayed items, so these get the highlight too. Selected grayed
        // text is drawn gray, without the etched copy.
        const bool selected = static_cast<int>(i) == level->selected;
        if (selected) fillFrame(f, r, GetSysColor(COLOR_HIGHLIGHT), all);
        const COLORREF color = item.grayed() ? GetSysColor(COLOR_GRAYTEXT)
                               : selected    ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                             : GetSysColor(COLOR_MENUTEXT);
        const LONG textTop = r.top + (r.bottom - r.top - textHeight) / 2;
        if (item.grayed() && !selected)
            drawMenuText(f, POINT{r.left + kCheckColumn + 1, textTop + 1}, item.text, GetSysColor(COLOR_BTNHIGHLIGHT),
                         all);
        drawMenuText(f, POINT{r.left + kCheckColumn, textTop}, item.text, color, all);
        if (item.flags & MF_CHECKED) drawCheck(f, POINT{r.left + 5, (r.top + r.bottom) / 2 - 5}, color, all);
        if (item.sub) {
            // The arrow has four columns that narrow from 7 pixels to 1 and points right, 10
            // pixels in from the item's right edge.
            const LONG cx = r.right - 10, cy = (r.top + r.bottom) / 2;
            for (int col = 0; col < 4; ++col)
                fillFrame(f, RECT{cx + col, cy - 3 + col, cx + col + 1, cy + 4 - col}, color, all);
        }
    }
    markDirty(*w, all);
}

LRESULT CALLBACK popupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // BeginPaint and EndPaint validate the window, and drawPopup then repaints everything. For the
    // same reason, WM_ERASEBKGND claims the erase was done.
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        drawPopup(hwnd);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void registerPopupClass() {
    // Registers the class only on the first call; later calls find it by name and return.
    if (classByName(kPopupClass)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = kPopupClass;
    RegisterClassExA(&wc);
}

// Input for the modal loop goes to the innermost popup, or to the owner when no drop-down is open.
void updateModalWindow() {
    running->modal.window = running->levels.empty() ? running->owner : running->levels.back().window;
}

// The bar lives in the owner's non-client area, so it is repainted there, and only for bar
// sessions.
void redrawBar() {
    if (running && running->onBar)
        if (Window* w = lookup(running->owner)) drawNonClient(*w);
}

// Closes from the innermost level outward until depth levels remain; depth 0 closes all. Each
// level is popped before its window is destroyed, so levelOf no longer finds that window while it
// is being destroyed.
void closeLevelsFrom(size_t depth) {
    while (running->levels.size() > depth) {
        const HWND window = running->levels.back().window;
        running->levels.pop_back();
        DestroyWindow(window);
    }
    updateModalWindow();
}

// Starts at from, which must be a valid index, and steps with wraparound, checking each item at
// most once. Returns the first non-separator, or -1 when every item is a separator or there are
// none. Example: 4 items, from 0, step -1 visits 0, 3, 2, 1.
int firstSelectable(const Menu& menu, int from, int step) {
    const int count = static_cast<int>(menu.items.size());
    for (int n = 0, i = from; n < count; ++n, i = (i + step + count) % count)
        if (!menu.items[i].separator()) return i;
    return -1;
}

void openLevel(HMENU menu, POINT screenAt, bool selectFirst) {
    Menu* m = findMenu(menu);
    if (!m || m->items.empty()) return;
    // The owner may change the menu in WM_INITMENUPOPUP, so the session and the menu are both
    // checked again afterwards.
    SendMessageA(running->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    if (!running || !(m = findMenu(menu))) return;
    registerPopupClass();
    const SIZE size = popupSize(*m);
    int screenWidth = 0, screenHeight = 0;
    backend().screenSize(screenWidth, screenHeight);
    // Keeps the popup on screen. Example: a screen 800 wide, a popup 102 wide and x = 750 give x =
    // 698. Negative values become 0.
    const LONG x = std::max<LONG>(0, std::min<LONG>(screenAt.x, screenWidth - size.cx));
    const LONG y = std::max<LONG>(0, std::min<LONG>(screenAt.y, screenHeight - size.cy));
    // The popup is owned by the session's owner and is shown with SW_SHOWNA, so it is not
    // activated. If creation fails, no level is added.
    HWND window = CreateWindowExA(0, kPopupClass, "", WS_POPUP, x, y, size.cx, size.cy, running->owner, nullptr,
                                  nullptr, nullptr);
    if (!window) return;
    running->levels.push_back(Level{menu, window, selectFirst ? firstSelectable(*m, 0, 1) : -1});
    updateModalWindow();
    ShowWindow(window, SW_SHOWNA);
}

// Closes all drop-downs, then opens the highlighted bar item's drop-down just below its item
// rectangle, one pixel past it to clear the bar's bottom line. barOpen ends up true only when the
// item has an enabled drop-down.
void openBarDropDown(bool selectFirst) {
    closeLevelsFrom(0);
    Window* w = lookup(running->owner);
    Menu* bar = w ? findMenu(w->menu) : nullptr;
    running->barOpen = false;
    if (!bar || running->barIndex < 0 || static_cast<size_t>(running->barIndex) >= bar->items.size()) return;
    const MenuItem& item = bar->items[running->barIndex];
    if (item.sub && !item.grayed()) {
        const RECT r = menuBarItemRects(*w)[running->barIndex];
        RECT screen;
        GetWindowRect(running->owner, &screen);
        running->barOpen = true;
        openLevel(item.sub, POINT{screen.left + r.left, screen.top + r.bottom + 1}, selectFirst);
    }
    redrawBar();
}

// Records the command and ends the modal loop; run returns it.
void choose(UINT_PTR id) {
    running->chosen = id;
    running->modal.ended = true;
}

// Acts on an item of the innermost drop-down: open its drop-down or choose it.
void activateItem(size_t depth, int index, bool selectFirst) {
    // openLevel's push_back can move the vector's elements, so the code after it indexes
    // running->levels afresh instead of using this reference.
    Level& level = running->levels[depth];
    Menu* menu = findMenu(level.menu);
    if (!menu || index < 0 || static_cast<size_t>(index) >= menu->items.size()) return;
    level.selected = index;
    // The item is copied so its fields stay usable while the messages and window calls below run.
    const MenuItem item = menu->items[index];
    // Separators and grayed items are only selected and redrawn.
    if (item.separator() || item.grayed()) {
        InvalidateRect(level.window, nullptr, FALSE);
        return;
    }
    if (item.sub) {
        closeLevelsFrom(depth + 1);
        const std::vector<RECT> rects = itemRects(*menu, popupSize(*menu).cx);
        RECT screen;
        GetWindowRect(running->levels[depth].window, &screen);
        // Opens the submenu over the parent's right edge, shifted up by kPopupEdge, so that its
        // first item lines up with the parent item.
        openLevel(item.sub, POINT{screen.right - kPopupEdge, screen.top + rects[index].top - kPopupEdge}, selectFirst);
        InvalidateRect(running->levels[depth].window, nullptr, FALSE);
        return;
    }
    choose(item.id);
}

// Selecting a different item closes any deeper drop-downs; selecting the current one again does
// nothing.
void select(size_t depth, int index) {
    Level& level = running->levels[depth];
    if (level.selected == index) return;
    level.selected = index;
    closeLevelsFrom(depth + 1);
    InvalidateRect(level.window, nullptr, FALSE);
}

// Moves the bar highlight one step with wraparound, skipping separators. Example: 3 items, index 0
// and step -1 start the search at 2. If a drop-down was showing, the new item's drop-down opens
// with its first item selected.
void moveBar(int step) {
    Window* w = lookup(running->owner);
    Menu* bar = w ? findMenu(w->menu) : nullptr;
    if (!bar || bar->items.empty()) return;
    const int count = static_cast<int>(bar->items.size());
    running->barIndex = firstSelectable(*bar, (running->barIndex + step + count) % count, step);
    if (running->barOpen) {
        openBarDropDown(true);
    } else {
        redrawBar();
    }
}

// Where a screen point falls: a drop-down level and item, or the bar and its item.
struct Hit {
    // Each field is -1 when nothing of that kind is under the point.
    int depth = -1;
    int item = -1;
    int barItem = -1;
};

Hit hitAt(POINT screen) {
    Hit hit;
    // Checks the innermost level first, since a submenu can overlap its parent. A point inside a
    // popup but on no item, such as its border, gives a depth with item -1.
    for (int d = static_cast<int>(running->levels.size()) - 1; d >= 0; --d) {
        RECT r;
        GetWindowRect(running->levels[d].window, &r);
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) continue;
        hit.depth = d;
        Menu* menu = findMenu(running->levels[d].menu);
        if (!menu) return hit;
        const std::vector<RECT> rects = itemRects(*menu, r.right - r.left);
        const POINT p{screen.x - r.left, screen.y - r.top};
        for (size_t i = 0; i < rects.size(); ++i)
            if (p.x >= rects[i].left && p.x < rects[i].right && p.y >= rects[i].top && p.y < rects[i].bottom)
                hit.item = static_cast<int>(i);
        return hit;
    }
    // The bar is tested only when no popup contains the point, using the owner's window rectangle.
    // Only x decides the item once the point is within the bar's rows.
    if (running->onBar) {
        Window* w = lookup(running->owner);
        RECT r;
        GetWindowRect(running->owner, &r);
        const POINT p{screen.x - r.left, screen.y - r.top};
        const RECT bar = w ? menuBarRect(*w) : RECT{};
        if (w && p.y >= bar.top && p.y < bar.bottom) {
            const std::vector<RECT> rects = menuBarItemRects(*w);
            for (size_t i = 0; i < rects.size(); ++i)
                if (p.x >= rects[i].left && p.x < rects[i].right) hit.barItem = static_cast<int>(i);
        }
    }
    return hit;
}

void mouse(const Event& ev) {
    // Uses the screen pointer that mouseEvent stored before handing the event over, not the
    // event's own coordinates.
    const Hit hit = hitAt(wm().pointer);
    if (ev.type == EventType::MouseMove) {
        // Hovering selects an item, and hovering over an enabled item with a submenu also opens
        // that submenu.
        if (hit.depth >= 0 && hit.item >= 0) {
            Menu* menu = findMenu(running->levels[hit.depth].menu);
            if (running->levels[hit.depth].selected != hit.item) {
                select(hit.depth, hit.item);
                if (menu && menu->items[hit.item].sub && !menu->items[hit.item].grayed())
                    activateItem(hit.depth, hit.item, false);
            }
        } else if (hit.barItem >= 0 && running->barOpen && hit.barItem != running->barIndex) {
            running->barIndex = hit.barItem;
            openBarDropDown(false);
        }
        return;
    }
    if (ev.button != nw::backend::ButtonLeft && ev.button != nw::backend::ButtonRight) return;
    if (ev.type == EventType::MouseDown) {
        // A press inside a popup does nothing; items act on release, below.
        if (hit.depth >= 0) return;
        if (hit.barItem >= 0) {
            // Clicking the bar item whose drop-down is open closes the menu without a command.
            if (hit.barItem == running->barIndex && running->barOpen) {
                running->modal.ended = true;
                return;
            }
            running->barIndex = hit.barItem;
            Window* w = lookup(running->owner);
            Menu* bar = w ? findMenu(w->menu) : nullptr;
            // A bar item without a drop-down is chosen as soon as it is pressed. If it is grayed,
            // only the highlight index moves.
            if (bar && !bar->items[hit.barItem].sub) {
                if (!bar->items[hit.barItem].grayed()) choose(bar->items[hit.barItem].id);
                return;
            }
            openBarDropDown(false);
            return;
        }
        running->modal.ended = true;  // a click anywhere else closes the menu
        return;
    }
    // Releasing over an item chooses its command or opens its submenu. Over a separator or a
    // grayed item, the release only selects it.
    if (hit.depth >= 0 && hit.item >= 0) activateItem(hit.depth, hit.item, false);
}

// Like barItemWithMnemonic, but separators are skipped.
int mnemonicIndex(const Menu& menu, int vk) {
    for (size_t i = 0; i < menu.items.size(); ++i)
        if (!menu.items[i].separator() && mnemonicOf(menu.items[i].text) == vk) return static_cast<int>(i);
    return -1;
}

// The open levels and the bar the keys act on; menu is the innermost
// drop-down (null while only the bar is highlighted).
struct KeyContext {
    bool barOnly;
    Menu* bar;
    size_t inner;
    Menu* menu;
};

// When no level is open, inner wraps around; it is read only when barOnly is false. bar stays null
// for TrackPopupMenu sessions.
KeyContext keyContext() {
    KeyContext k{};
    k.barOnly = running->levels.empty();
    Window* owner = lookup(running->owner);
    k.bar = owner && running->onBar ? findMenu(owner->menu) : nullptr;
    k.inner = running->levels.size() - 1;
    k.menu = k.barOnly ? nullptr : findMenu(running->levels[k.inner].menu);
    return k;
}

// Escape closes the innermost drop-down; from the first one of the bar it
// goes back to the bar, and from the bar it leaves the loop.
void escapeKey(const KeyContext& k) {
    // With nested levels, or in a popup menu session, the innermost level closes. If that leaves a
    // popup menu session with no level, the loop ends.
    if (running->levels.size() > 1 || (!k.barOnly && !running->onBar)) {
        closeLevelsFrom(running->levels.size() - 1);
        if (running->levels.empty()) running->modal.ended = true;
    } else if (!k.barOnly) {
        closeLevelsFrom(0);
        running->barOpen = false;
        redrawBar();
    } else {
        running->modal.ended = true;
    }
}

// From the bar alone, Up or Down opens the drop-down with its first item selected. Inside a
// drop-down, the selection moves with wraparound; with nothing selected, Down starts at the first
// item and Up at the last. Example: 5 items, selection 0, Up starts the search at 4.
void upDownKey(const KeyContext& k, int step) {
    if (k.barOnly) {
        if (k.bar) openBarDropDown(true);
        return;
    }
    if (!k.menu) return;
    const int count = static_cast<int>(k.menu->items.size());
    const int selected = running->levels[k.inner].selected;
    const int from = selected < 0 ? (step > 0 ? 0 : count - 1) : (selected + step + count) % count;
    select(k.inner, firstSelectable(*k.menu, from, step));
}

// Left closes a submenu. From the first drop-down of a bar it moves to the previous bar item,
// which opens that item's drop-down because barOpen is set.
void leftKey(const KeyContext& k) {
    if (running->levels.size() > 1) closeLevelsFrom(running->levels.size() - 1);
    else if (k.bar) moveBar(-1);
}

// Right opens the selected submenu with its first item selected. Otherwise it moves to the next
// bar item. A grayed submenu item is only selected.
void rightKey(const KeyContext& k) {
    const int selected = k.menu ? running->levels[k.inner].selected : -1;
    if (selected >= 0 && k.menu->items[selected].sub) activateItem(k.inner, selected, true);
    else if (k.bar) moveBar(1);
}

// Enter acts on the selected item of the innermost drop-down. On the bar alone, it chooses an item
// without a drop-down or opens the item's drop-down.
void enterKey(const KeyContext& k) {
    if (!k.barOnly) {
        if (running->levels[k.inner].selected >= 0) activateItem(k.inner, running->levels[k.inner].selected, true);
        return;
    }
    if (!k.bar) return;
    if (running->barIndex >= 0 && !k.bar->items[running->barIndex].sub) {
        if (!k.bar->items[running->barIndex].grayed()) choose(k.bar->items[running->barIndex].id);
    } else {
        openBarDropDown(true);
    }
}

// A letter or digit picks the item it underlines, on the bar or in the open drop-down.
void mnemonicKey(const KeyContext& k, int vk) {
    if (!((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) return;
    if (!k.barOnly) {
        const int index = k.menu ? mnemonicIndex(*k.menu, vk) : -1;
        if (index >= 0) activateItem(k.inner, index, true);
        return;
    }
    const int index = k.bar ? mnemonicIndex(*k.bar, vk) : -1;
    if (index < 0) return;
    running->barIndex = index;
    if (k.bar->items[index].sub) openBarDropDown(true);
    else if (!k.bar->items[index].grayed()) choose(k.bar->items[index].id);
}

// Only key presses count. Alt and F10 end the session with no command; any key without its own
// case is tried as a mnemonic.
void key(const Event& ev) {
    if (ev.type != EventType::KeyDown) return;
    const KeyContext k = keyContext();
    switch (ev.vk) {
    case VK_ESCAPE: escapeKey(k); return;
    case VK_MENU:
    case VK_F10: running->modal.ended = true; return;
    case VK_UP: upDownKey(k, -1); return;
    case VK_DOWN: upDownKey(k, 1); return;
    case VK_LEFT: leftKey(k); return;
    case VK_RIGHT: rightKey(k); return;
    case VK_RETURN: enterKey(k); return;
    default: mnemonicKey(k, ev.vk); return;
    }
}

// Runs the loop that `loop` describes and returns the chosen command (0: none).
UINT_PTR run(Loop& loop) {
    running = &loop;
    const HWND owner = loop.owner;
    // wParam is TRUE for a TrackPopupMenu session and FALSE for the menu bar.
    SendMessageA(owner, WM_ENTERMENULOOP, loop.onBar ? FALSE : TRUE, 0);
    loop.modal.window = loop.levels.empty() ? owner : loop.levels.back().window;
    // As the menu's mouse capture does on Windows: a click in another program closes the menu.
    backend().trackOutsideClicks(true);
    // If a command was already chosen or the session already ended during setup, the loop is
    // skipped. Otherwise runModalLoop blocks until something sets modal.ended.
    if (!loop.modal.ended) runModalLoop(loop.modal);
    backend().trackOutsideClicks(false);
    closeLevelsFrom(0);
    // The native window manager may have focused a drop-down; the keys belong to
    // the active window again.
    if (Window* active = lookup(wm().active); active && active->native) backend().raiseAndFocus(active->native);
    // The highlight is cleared before redrawBar, while running is still set, so that the bar
    // repaints without it.
    loop.barIndex = -1;
    redrawBar();
    // running is cleared before WM_EXITMENULOOP, so the owner's handler sees no active session and
    // can start a new one.
    running = nullptr;
    SendMessageA(owner, WM_EXITMENULOOP, loop.onBar ? FALSE : TRUE, 0);
    return loop.chosen;
}

}  // namespace

namespace nw::user {

bool isMenuWindow(const Window& w) {
    return w.cls && w.cls->name == kPopupClass;
}

bool menuLoopActive() {
    return running != nullptr;
}

void menuLoopEvent(const Event& ev) {
    if (!running) return;
    switch (ev.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp: mouse(ev); break;
    case EventType::KeyDown:
    case EventType::KeyUp: key(ev); break;
    case EventType::OutsideClick: running->modal.ended = true; break;
    case EventType::FocusLost:
        // The program lost activation (another program took the keyboard): the menu closes with no command.
        if (const Window* owner = lookup(topLevelOf(running->owner)); owner && owner->native == ev.window)
            running->modal.ended = true;
        break;
    default: break;
    }
}

// Gives drawMenuBar the highlighted item and its open state. Returns -1 with open false unless a
// bar session runs for this owner.
int highlightedBarItem(HWND owner, bool& open) {
    open = false;
    if (!running || !running->onBar || running->owner != owner) return -1;
    open = running->barOpen;
    return running->barIndex;
}

void runMenuBar(HWND owner, int barIndex, bool dropDown, bool selectFirst) {
    Window* w = lookup(owner);
    // Refuses while another session runs or when the window has no menu. Blocks until the session
    // ends, and then posts the chosen command as WM_COMMAND.
    if (running || !w || !findMenu(w->menu)) return;
    Loop loop;
    loop.owner = owner;
    loop.onBar = true;
    loop.barIndex = barIndex;
    // running is set before WM_INITMENU so that the owner's handler already sees an active
    // session; it is checked again afterwards.
    running = &loop;
    SendMessageA(owner, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
    if (running && dropDown) openBarDropDown(selectFirst);
    redrawBar();
    const UINT_PTR chosen = run(loop);
    if (chosen) PostMessageA(owner, WM_COMMAND, chosen, 0);
}

}  // namespace nw::user

BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
    Menu* m = findMenu(menu);
    // Refuses an unknown menu or window, and refuses while another session runs.
    if (!m || !lookup(hwnd) || running) return FALSE;
    Loop loop;
    loop.owner = hwnd;
    running = &loop;
    SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    // The WM_INITMENU handler may have destroyed the menu. running is reset here because run,
    // which would clear it, is never entered.
    if (!(m = findMenu(menu))) {
        running = nullptr;
        return FALSE;
    }
    const SIZE size = popupSize(*m);
    // The alignment flags move the origin. Example: x = 500 with a popup 102 wide and
    // TPM_RIGHTALIGN gives 398. openLevel then keeps the popup on screen.
    if (flags & TPM_RIGHTALIGN) x -= size.cx;
    else if (flags & TPM_CENTERALIGN) x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN) y -= size.cy;
    else if (flags & TPM_VCENTERALIGN) y -= size.cy / 2;
    openLevel(menu, POINT{x, y}, false);
    // No level opens for an empty menu or a failed window creation, and the call then fails.
    if (loop.levels.empty()) {
        running = nullptr;
        return FALSE;
    }
    const UINT_PTR chosen = run(loop);
    // With TPM_RETURNCMD the command id, or 0, is returned and no WM_COMMAND is sent. Otherwise
    // the command is posted unless TPM_NONOTIFY is set, and the result is TRUE.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY)) PostMessageA(hwnd, WM_COMMAND, chosen, 0);
    return TRUE;
}
