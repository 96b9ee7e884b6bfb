// Shared control helpers and the registration of the control classes.
#include "user/controls/control_common.h"

#include <strings.h>

#include "user/dialog_manager.h"
#include "user/window_manager.h"

namespace nw::user::controls {

// The control's id goes in the low word as a WORD and the code in the high word, with the
// control's handle as lParam. SendMessageA returns only after the parent has handled the
// notification. A control without a parent sends nothing.
void notifyParent(HWND control, WORD code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    const int id = GetDlgCtrlID(control);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), reinterpret_cast<LPARAM>(control));
}

HFONT drawingFont(HFONT given) {
    return given ? given : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Only WM_KEYDOWN, WM_CHAR and WM_SYSCHAR are offered to the dialog manager. Any other message
// returns false, so the control handles it itself.
bool routedToDialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR: return dialogManagerKey(hwnd, msg, wParam, lParam);
    default: return false;
    }
}

// SetFocus is called only when the control is not already focused. The second test runs after that
// call, so the dialog is told only if the control really holds the focus, whether it already had
// it or just got it.
void focusOnClick(HWND hwnd) {
    if (GetFocus() != hwnd) SetFocus(hwnd);
    if (GetFocus() == hwnd) dialogFocusMovedByUser(hwnd);
}

// The buffer gets one extra byte for the terminator, then shrinks to the count actually copied. A
// zero or negative count gives an empty string.
std::string windowText(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

// Returns the stored list by value, so the caller gets its own copy. A handle the window manager
// does not know gives an empty list.
std::vector<HWND> childrenOf(HWND parent) {
    const Window* w = lookup(parent);
    return w ? w->children : std::vector<HWND>{};
}

// The class name is compared case-insensitively, so "edit" matches "EDIT". An unknown handle is
// never of any class.
bool isClass(HWND hwnd, const char* className) {
    const Window* w = lookup(hwnd);
    return w && strcasecmp(w->cls->name.c_str(), className) == 0;
}

POINT pointFrom(LPARAM lParam) {
    // Each half goes through short, so a position left of or above the client area stays negative:
    // 0xFFFF becomes -1, not 65535.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

RECT inflated(RECT r, int dx, int dy) {
    // Grows the rectangle by dx on both sides and dy at top and bottom. For example, {10,10,20,20}
    // with 2,3 gives {8,7,22,23}.
    return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}

RECT shifted(RECT r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

bool contains(const RECT& r, POINT p) {
    // The test is half-open: a point on the right or bottom edge is outside.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void paintNonClient(HWND hwnd) {
    if (Window* w = lookup(hwnd)) drawNonClient(*w);
}

void fillSys(HDC dc, const RECT& r, int colorIndex) {
    FillRect(dc, &r, GetSysColorBrush(colorIndex));
}

}  // namespace nw::user::controls

namespace {

// The class gets no icon, menu or extra bytes. The result of RegisterClassExA is not checked.
void registerClass(const char* name, WNDPROC proc, UINT style, HBRUSH background) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

LRESULT CALLBACK dialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefDlgProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

namespace nw::user {

void registerSystemClasses() {
    using namespace nw::user::controls;
    // Under the Win32 convention, a system colour index plus one passed as a background brush
    // paints that colour. The control classes get no brush and paint their whole client area
    // themselves.
    const auto face = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    registerClass(kDialogClass, dialogClassProc, CS_DBLCLKS | CS_SAVEBITS, face);
    registerClass("BUTTON", buttonProc, CS_DBLCLKS | CS_PARENTDC, nullptr);
    registerClass("STATIC", staticProc, CS_PARENTDC, nullptr);
    registerClass("EDIT", editProc, CS_DBLCLKS | CS_PARENTDC, nullptr);
    registerClass("LISTBOX", listBoxProc, CS_DBLCLKS | CS_PARENTDC, nullptr);
}

}  // namespace nw::user
