// The LISTBOX class: a single-selection list of strings, sorted on request,
// with keyboard, mouse and wheel, its own vertical scroll bar, and the
// LBN_SELCHANGE and LBN_DBLCLK notifications of LBS_NOTIFY.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "user/controls/control_common.h"
#include "user/dialog_manager.h"

namespace nw::user::controls {

namespace {

// Pixels between the left edge and each item's text in paint.
constexpr int kTextIndent = 2;
// Rows scrolled per wheel notch, capped at one page in wheel.
constexpr int kWheelLines = 3;

// LB_SETITEMDATA's value, 0 until set.
struct Item {
    std::string text;
    LPARAM data = 0;
};

// selected is -1 for none; top is the index of the first visible row; tracking is true while the
// left button is held over the list with the mouse captured.
struct ListState {
    HFONT font = nullptr;
    std::vector<Item> items;
    int selected = -1;
    int top = 0;
    bool focused = false;
    bool tracking = false;
};
// Per-window state, created on first use by states.of and dropped on WM_NCDESTROY.
StateTable<ListState> states;

int count(const ListState& s) {
    return static_cast<int>(s.items.size());
}

// The row height is the font's height, measured again on each call; it is at least 1, so pageSize,
// itemAt and fitIntegralHeight never divide by zero.
int itemHeight(HWND hwnd, const ListState& s) {
    HDC dc = GetDC(hwnd);
    SelectObject(dc, drawingFont(s.font));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    ReleaseDC(hwnd, dc);
    return std::max<int>(1, tm.tmHeight);
}

int clientHeight(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.bottom - r.top;
}

// Whole items the list shows at once.
int pageSize(HWND hwnd, const ListState& s) {
    // At least 1, even when the client area is shorter than one item, so paging and scrolling
    // always move.
    return std::max(1, clientHeight(hwnd) / itemHeight(hwnd, s));
}

// The top index that still fills the last page: 10 items with a page of 4 give 6.
int maxTop(HWND hwnd, const ListState& s) {
    return std::max(0, count(s) - pageSize(hwnd, s));
}

void updateScrollBar(HWND hwnd, ListState& s) {
    if (!(styleOf(hwnd) & WS_VSCROLL)) return;
    // Showing the bar narrows the client area but keeps its height: one pass settles it.
    SetScrollRange(hwnd, SB_VERT, 0, maxTop(hwnd, s), TRUE);
    // Clamped after the range is set, so a list that shrank or grew keeps a valid top.
    s.top = std::clamp(s.top, 0, maxTop(hwnd, s));
    SetScrollPos(hwnd, SB_VERT, s.top, TRUE);
}

// Clamps first and does nothing when top would not change, which saves a scroll-bar update and a
// repaint.
void setTop(HWND hwnd, ListState& s, int top) {
    top = std::clamp(top, 0, maxTop(hwnd, s));
    if (top == s.top) return;
    s.top = top;
    updateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Scrolls the least amount: with top 0, a page of 5 and index 7, top becomes 3, so item 7 sits on
// the bottom row.
void scrollIntoView(HWND hwnd, ListState& s, int index) {
    if (index < 0) return;
    if (index < s.top) setTop(hwnd, s, index);
    else if (index >= s.top + pageSize(hwnd, s)) setTop(hwnd, s, index - pageSize(hwnd, s) + 1);
}

void changed(HWND hwnd, ListState& s) {
    updateScrollBar(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Selects index (-1 for none); a user's change notifies the parent.
void select(HWND hwnd, ListState& s, int index, bool byUser) {
    // An index past the end selects the last item; on an empty list that is -1, meaning none.
    // differs is computed before the write so that re-selecting the same item does not notify.
    if (index >= count(s)) index = count(s) - 1;
    const bool differs = index != s.selected;
    s.selected = index;
    scrollIntoView(hwnd, s, index);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Selections made by messages (byUser false) never send LBN_SELCHANGE.
    if (byUser && differs && (styleOf(hwnd) & LBS_NOTIFY)) notifyParent(hwnd, LBN_SELCHANGE);
}

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    // Compares only the prefix's length, case-insensitively; an empty prefix matches every item.
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// The next item after start (wrapping; -1 searches from the top) that the test accepts.
template <class Test>
int findFrom(const ListState& s, int start, Test accepts) {
    const int n = count(s);
    if (n == 0) return LB_ERR;
    // The search begins after start and wraps round, so start itself is checked last: with n=4 and
    // start 2 it checks 3, 0, 1, 2. A start of -1 or one past the end begins at item 0.
    const int first = (start < 0 || start >= n) ? 0 : start + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        if (accepts(s.items[i].text)) return i;
    }
    return LB_ERR;
}

// The place a sorted list gives a new string: after every item that does not sort after it.
int sortedPosition(const ListState& s, const char* text) {
    int i = 0;
    while (i < count(s) && strcasecmp(s.items[i].text.c_str(), text) <= 0) ++i;
    return i;
}

LRESULT insert(HWND hwnd, ListState& s, int index, const char* text) {
    // -1 and count(s) both append; any other index outside the list fails.
    if (index < -1 || index > count(s)) return LB_ERR;
    if (index == -1) index = count(s);
    s.items.insert(s.items.begin() + index, Item{text ? text : "", 0});
    // Keeps the same item selected when the insertion shifts it down.
    if (s.selected >= index) ++s.selected;
    changed(hwnd, s);
    return index;
}

LRESULT remove(HWND hwnd, ListState& s, int index) {
    if (index < 0 || index >= count(s)) return LB_ERR;
    s.items.erase(s.items.begin() + index);
    // Removing the selected item leaves nothing selected; items below it shift up. The result is
    // the number of items left.
    if (s.selected == index) s.selected = -1;
    else if (s.selected > index) --s.selected;
    changed(hwnd, s);
    return count(s);
}

int itemAt(HWND hwnd, const ListState& s, POINT p) {
    if (p.y < 0) return -1;
    // The row comes from y by integer division; a point below the last item gives -1.
    const int index = s.top + p.y / itemHeight(hwnd, s);
    return index < count(s) ? index : -1;
}

void keyDown(HWND hwnd, ListState& s, WPARAM vk) {
    if (count(s) == 0) return;
    const int page = pageSize(hwnd, s);
    const int from = s.selected;
    int target = from;
    switch (vk) {
    // With nothing selected, Up, Down and PageUp all land on item 0. Paging moves page-1 rows:
    // with a page of 5, PageDown from 10 goes to 14.
    case VK_UP: target = from < 0 ? 0 : from - 1; break;
    case VK_DOWN: target = from + 1; break;
    case VK_PRIOR: target = from < 0 ? 0 : from - (page - 1); break;
    case VK_NEXT: target = from + (page - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count(s) - 1; break;
    default: return;
    }
    // Clamping keeps Up on item 0 and Down on the last item.
    select(hwnd, s, std::clamp(target, 0, count(s) - 1), true);
}

void character(HWND hwnd, ListState& s, unsigned ch) {
    // Control characters and values above one byte are ignored.
    if (ch < 0x20 || ch > 0xFF) return;
    const char prefix[2] = {static_cast<char>(ch), '\0'};
    // The search starts after the current selection, so pressing the same letter again steps
    // through every item that begins with it.
    const int found = findFrom(s, s.selected, [&](const std::string& t) { return startsWithIgnoringCase(t, prefix); });
    if (found != LB_ERR) select(hwnd, s, found, true);
}

void vscroll(HWND hwnd, ListState& s, WPARAM wParam) {
    const int page = pageSize(hwnd, s);
    switch (LOWORD(wParam)) {
    case SB_LINEUP: setTop(hwnd, s, s.top - 1); break;
    case SB_LINEDOWN: setTop(hwnd, s, s.top + 1); break;
    case SB_PAGEUP: setTop(hwnd, s, s.top - page); break;
    case SB_PAGEDOWN: setTop(hwnd, s, s.top + page); break;
    case SB_TOP: setTop(hwnd, s, 0); break;
    case SB_BOTTOM: setTop(hwnd, s, maxTop(hwnd, s)); break;
    case SB_THUMBTRACK:
    // The 16-bit thumb position goes through setTop, which clamps it.
    case SB_THUMBPOSITION: setTop(hwnd, s, HIWORD(wParam)); break;
    default: break;
    }
}

void paint(HWND hwnd) {
    const ListState& s = states.of(hwnd);
    ControlPaint p(hwnd, s.font);
    const HDC dc = p.dc;
    const RECT& client = p.client;
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    fillSys(dc, client, COLOR_WINDOW);
    SetBkMode(dc, TRANSPARENT);
    const int height = itemHeight(hwnd, s);
    // Rows are drawn from top until they pass the client bottom, so a partly visible last row is
    // drawn too.
    for (int i = s.top, y = 0; i < count(s) && y < client.bottom; ++i, y += height) {
        const RECT row{client.left, y, client.right, y + height};
        const bool selected = i == s.selected;
        if (selected) fillSys(dc, row, COLOR_HIGHLIGHT);
        // A disabled list greys all its text, the selected row included, though the highlight is
        // still filled.
        SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        const std::string& text = s.items[i].text;
        TextOutA(dc, kTextIndent, y, text.data(), static_cast<int>(text.size()));
        if (selected && s.focused) DrawFocusRect(dc, &row);
    }
    // A focused list with nothing selected shows the focus on its first row.
    if (s.focused && s.selected < 0) {
        const RECT row{client.left, 0, client.right, height};
        DrawFocusRect(dc, &row);
    }
}

// Without LBS_NOINTEGRALHEIGHT a list shows whole items only: it shrinks to fit them.
void fitIntegralHeight(HWND hwnd, const ListState& s) {
    if (styleOf(hwnd) & LBS_NOINTEGRALHEIGHT) return;
    const int height = itemHeight(hwnd, s);
    const int extra = clientHeight(hwnd) % height;
    // A list shorter than one item is left as it is. With a client height of 50 and items 16 high,
    // extra is 2, and the window loses 2 pixels.
    if (extra == 0 || clientHeight(hwnd) < height) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT origin{r.left, r.top};
    // MoveWindow takes coordinates in the parent's client area, so the screen origin is converted.
    ScreenToClient(GetParent(hwnd), &origin);
    MoveWindow(hwnd, origin.x, origin.y, r.right - r.left, r.bottom - r.top - extra, FALSE);
}

LRESULT copyText(const ListState& s, WPARAM index, LPARAM buffer) {
    // WPARAM is unsigned, so a negative index arrives as a huge value and fails the bound check.
    // The buffer must hold the text and its terminator; the result leaves out the terminator.
    if (index >= s.items.size() || !buffer) return LB_ERR;
    const std::string& text = s.items[index].text;
    std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

void setFont(HWND hwnd, WPARAM wParam) {
    ListState& s = states.of(hwnd);
    s.font = reinterpret_cast<HFONT>(wParam);
    // A new font changes the item height, so the integral height is fitted again and the scroll
    // range recomputed.
    fitIntegralHeight(hwnd, s);
    changed(hwnd, s);
}

void focusChanged(HWND hwnd, bool focused) {
    states.of(hwnd).focused = focused;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (styleOf(hwnd) & LBS_NOTIFY) notifyParent(hwnd, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
    // Tells the dialog manager which control has the focus.
    if (focused) dialogControlFocused(hwnd);
}

void buttonDown(HWND hwnd, UINT msg, LPARAM lParam) {
    ListState& s = states.of(hwnd);
    // The list takes the focus even on a click below the last item.
    focusOnClick(hwnd);
    const int index = itemAt(hwnd, s, pointFrom(lParam));
    if (index < 0) return;
    select(hwnd, s, index, true);
    // A double click selects and notifies but does not start tracking, so no capture is taken.
    if (msg == WM_LBUTTONDBLCLK) {
        if (styleOf(hwnd) & LBS_NOTIFY) notifyParent(hwnd, LBN_DBLCLK);
        return;
    }
    s.tracking = true;
    SetCapture(hwnd);
}

// Dragging above or below the list scrolls the selection along.
void mouseMove(HWND hwnd, LPARAM lParam) {
    ListState& s = states.of(hwnd);
    if (!s.tracking) return;
    const POINT p = pointFrom(lParam);
    // Each move outside the list steps the selection one row past the visible page; select then
    // scrolls it into view, so dragging keeps scrolling while the mouse moves.
    if (p.y < 0) select(hwnd, s, std::max(0, s.top - 1), true);
    else if (p.y >= clientHeight(hwnd)) select(hwnd, s, std::min(count(s) - 1, s.top + pageSize(hwnd, s)), true);
    else if (const int index = itemAt(hwnd, s, p); index >= 0) select(hwnd, s, index, true);
}

void buttonUp(HWND hwnd) {
    ListState& s = states.of(hwnd);
    if (!s.tracking) return;
    s.tracking = false;
    ReleaseCapture();
}

void wheel(HWND hwnd, WPARAM wParam) {
    ListState& s = states.of(hwnd);
    // A positive delta (wheel turned away) scrolls up. Less than one WHEEL_DELTA gives 0 notches
    // and no scroll; 240 gives 2 notches of min(3, page) rows each.
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    setTop(hwnd, s, s.top - notches * std::min(kWheelLines, pageSize(hwnd, s)));
}

LRESULT addString(HWND hwnd, LPARAM lParam) {
    ListState& s = states.of(hwnd);
    const char* text = reinterpret_cast<const char*>(lParam);
    // A null string is sorted and stored as an empty one.
    const int at = (styleOf(hwnd) & LBS_SORT) ? sortedPosition(s, text ? text : "") : count(s);
    return insert(hwnd, s, at, text);
}

void resetContent(HWND hwnd) {
    ListState& s = states.of(hwnd);
    s.items.clear();
    s.selected = -1;
    s.top = 0;
    changed(hwnd, s);
}

LRESULT setCurrentSelection(HWND hwnd, WPARAM wParam) {
    ListState& s = states.of(hwnd);
    const int index = static_cast<int>(wParam);
    if (index < -1 || index >= count(s)) return LB_ERR;
    select(hwnd, s, index, false);
    // LB_SETCURSEL with -1 clears the selection and still returns LB_ERR.
    return index < 0 ? LB_ERR : index;
}

LRESULT textLength(const ListState& s, WPARAM index) {
    return index < s.items.size() ? static_cast<LRESULT>(s.items[index].text.size()) : LB_ERR;
}

// LB_FINDSTRING, LB_FINDSTRINGEXACT and LB_SELECTSTRING.
LRESULT findString(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListState& s = states.of(hwnd);
    // A null string is searched as empty, so a prefix search matches the first item after the
    // start.
    const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    const int found = msg == LB_FINDSTRINGEXACT
                          ? findFrom(s, static_cast<int>(wParam),
                                     [&](const std::string& t) { return strcasecmp(t.c_str(), text) == 0; })
                          : findFrom(s, static_cast<int>(wParam),
                                     [&](const std::string& t) { return startsWithIgnoringCase(t, text); });
    // LB_SELECTSTRING matches by prefix, like LB_FINDSTRING, and selects without notifying.
    if (msg == LB_SELECTSTRING && found != LB_ERR) select(hwnd, s, found, false);
    return found;
}

LRESULT setTopIndex(HWND hwnd, WPARAM wParam) {
    ListState& s = states.of(hwnd);
    // An index past the last item fails unless the list is empty; setTop then clamps it to 0.
    if (static_cast<int>(wParam) >= count(s) && count(s) > 0) return LB_ERR;
    setTop(hwnd, s, static_cast<int>(wParam));
    return LB_OKAY;
}

LRESULT itemData(const ListState& s, WPARAM index) {
    return index < s.items.size() ? s.items[index].data : LB_ERR;
}

LRESULT setItemData(ListState& s, WPARAM index, LPARAM data) {
    if (index >= s.items.size()) return LB_ERR;
    s.items[index].data = data;
    return LB_OKAY;
}

}  // namespace

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages routedToDialog claims are never handled here.
    if (routedToDialog(hwnd, msg, wParam, lParam)) return 0;
    switch (msg) {
    case WM_CREATE: updateScrollBar(hwnd, states.of(hwnd)); return 0;
    case WM_NCDESTROY: states.drop(hwnd); return 0;
    // Asks for arrow keys and characters so they reach keyDown and character rather than being
    // used by the dialog for navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT: setFont(hwnd, wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(states.of(hwnd).font);
    // Reports the background erased; paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_SIZE:
    // A resize changes the page size and an enable change changes the text colour, so the scroll
    // range is updated and the list repainted.
    case WM_ENABLE: changed(hwnd, states.of(hwnd)); return 0;
    case WM_SETFOCUS: focusChanged(hwnd, true); return 0;
    case WM_KILLFOCUS: focusChanged(hwnd, false); return 0;
    case WM_KEYDOWN: keyDown(hwnd, states.of(hwnd), wParam); return 0;
    case WM_CHAR: character(hwnd, states.of(hwnd), static_cast<unsigned>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: buttonDown(hwnd, msg, lParam); return 0;
    case WM_MOUSEMOVE: mouseMove(hwnd, lParam); return 0;
    case WM_LBUTTONUP: buttonUp(hwnd); return 0;
    // Losing the capture by any means ends tracking, so a later move selects nothing.
    case WM_CAPTURECHANGED: states.of(hwnd).tracking = false; return 0;
    case WM_MOUSEWHEEL: wheel(hwnd, wParam); return 0;
    case WM_VSCROLL: vscroll(hwnd, states.of(hwnd), wParam); return 0;
    case LB_ADDSTRING: return addString(hwnd, lParam);
    case LB_INSERTSTRING:
        return insert(hwnd, states.of(hwnd), static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: return remove(hwnd, states.of(hwnd), static_cast<int>(wParam));
    case LB_RESETCONTENT: resetContent(hwnd); return 0;
    case LB_GETCOUNT: return count(states.of(hwnd));
    case LB_GETCURSEL: return states.of(hwnd).selected;
    case LB_SETCURSEL: return setCurrentSelection(hwnd, wParam);
    case LB_GETTEXT: return copyText(states.of(hwnd), wParam, lParam);
    case LB_GETTEXTLEN: return textLength(states.of(hwnd), wParam);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_SELECTSTRING: return findString(hwnd, msg, wParam, lParam);
    case LB_GETTOPINDEX: return states.of(hwnd).top;
    case LB_SETTOPINDEX: return setTopIndex(hwnd, wParam);
    case LB_GETITEMDATA: return itemData(states.of(hwnd), wParam);
    case LB_SETITEMDATA: return setItemData(states.of(hwnd), wParam, lParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace nw::user::controls
