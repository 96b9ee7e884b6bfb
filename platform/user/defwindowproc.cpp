// Default handling of messages a window procedure leaves alone.
#include <algorithm>
#include <cstring>

#include "user/native_text.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

constexpr int kWheelLines = 3;

// The copy is cut to size-1 bytes and always ends in a terminator: "hello" into a size of 3 gives
// "he" and returns 2. A null buffer or a size of 0 writes nothing.
LRESULT copyText(const Window& w, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    const size_t count = std::min<size_t>(w.text.size(), size - 1);
    std::memcpy(out, w.text.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

// Without a handler of its own, a window with a vertical scroll bar scrolls three
// lines per wheel notch; children pass the wheel on to their parent.
LRESULT wheel(HWND hwnd, Window& w, WPARAM wParam, LPARAM lParam) {
    if (w.isChild()) return SendMessageA(w.parent, WM_MOUSEWHEEL, wParam, lParam);
    if (!(w.style & WS_VSCROLL) || !w.vscroll.shown()) return 0;
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    // At least one notch, so a delta smaller than WHEEL_DELTA still scrolls three lines; -240
    // gives 2 notches, six SB_LINEDOWN messages.
    const int notches = std::max(1, std::abs(delta) / WHEEL_DELTA);
    const WPARAM code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    // lookup is checked each time, so the loop stops if a WM_VSCROLL handler destroys the window.
    for (int i = 0; i < notches * kWheelLines && lookup(hwnd); ++i) SendMessageA(hwnd, WM_VSCROLL, code, 0);
    return 0;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = lookup(hwnd);
    // A handle with no window gets 0 for every message.
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_ERASEBKGND: return eraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
        w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // Only a top-level window with a native counterpart shows its text as a title.
        if (!w->isChild() && w->native) backend().setTitle(w->native, toNativeText(w->text));
        return TRUE;
    case WM_GETTEXT: return copyText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_ACTIVATE:
        // On activation, focus goes back to the remembered child if it is still alive and still a
        // child; failing that, the window takes the focus only when the focus is neither on it nor
        // inside it.
        if (LOWORD(wParam) != 0) {
            const HWND remembered = w->lastFocus;
            if (remembered && lookup(remembered) && IsChild(hwnd, remembered)) {
                SetFocus(remembered);
            } else if (!GetFocus() || (GetFocus() != hwnd && !IsChild(hwnd, GetFocus()))) {
                SetFocus(hwnd);
            }
        }
        return 0;
    case WM_MOUSEWHEEL: return wheel(hwnd, *w, wParam, lParam);
    case WM_SYSKEYDOWN:
        // Bit 29 of lParam is set when Alt is held, so Alt+F4 on a top-level window posts
        // WM_CLOSE.
        if (wParam == VK_F4 && (lParam & (1 << 29)) && !w->isChild()) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        return 0;
    default: return 0;
    }
}
