// Keyboard focus, activation of top-level windows, mouse capture, key state.
#include "user/menu_loop.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

// These are the activation states that WM_ACTIVATE carries in the low word of its wParam.
constexpr WPARAM kInactive = 0, kActive = 1, kClickActive = 2;

}  // namespace

namespace nw::user {

// A null top only deactivates; an unknown window, the window that is already active, and menu
// windows are all ignored. The activations list keeps each window once, with the most recent at
// its back.
void activate(HWND top, bool byClick) {
    WindowManager& m = wm();
    if (top && !lookup(top)) return;
    if (m.active == top || (top && isMenuWindow(*lookup(top)))) return;
    const HWND previous = m.active;
    m.active = top;
    if (top) {
        std::erase(m.activations, top);
        m.activations.push_back(top);
    }
    if (Window* old = lookup(previous)) {
        // Keeps the focus only if it lay inside the window that is losing activation; otherwise
        // the stored value is cleared.
        old->lastFocus = m.focus && (m.focus == previous || IsChild(previous, m.focus)) ? m.focus : nullptr;
        send(previous, WM_NCACTIVATE, FALSE, 0);
        send(previous, WM_ACTIVATE, MAKEWPARAM(kInactive, 0), reinterpret_cast<LPARAM>(top));
    }
    // The deactivation handlers may have destroyed top, and a null top also stops here.
    if (!lookup(top)) return;
    if (Window* w = lookup(top); w && w->native) {
        // Only the latest raise of each native window is kept, together with its time.
        std::erase_if(m.raises, [&](const auto& r) { return r.first == w->native; });
        m.raises.push_back({w->native, now()});
        backend().raiseAndFocus(w->native);
    }
    send(top, WM_NCACTIVATE, TRUE, 0);
    send(top, WM_ACTIVATE, MAKEWPARAM(byClick ? kClickActive : kActive, 0), reinterpret_cast<LPARAM>(previous));
}

bool wasLastActive(HWND top) {
    const auto& order = wm().activations;
    return !order.empty() && order.back() == top;
}

// Acts only while nothing is active. It picks the most recently activated window that remains
// visible, enabled and not being destroyed.
void activateAfter(HWND leaving) {
    WindowManager& m = wm();
    if (m.active) return;
    std::erase(m.activations, leaving);
    for (auto it = m.activations.rbegin(); it != m.activations.rend(); ++it) {
        const Window* w = lookup(*it);
        if (w && !w->destroying && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)) {
            activate(*it, false);
            return;
        }
    }
}

// Clears every reference the manager holds to a window that is going away, including remembered
// focus in any top-level window.
void forgetWindow(HWND hwnd) {
    WindowManager& m = wm();
    std::erase(m.activations, hwnd);
    if (m.focus == hwnd) m.focus = nullptr;
    if (m.capture == hwnd) m.capture = nullptr;
    for (HWND top : m.topLevels)
        if (Window* t = lookup(top); t && t->lastFocus == hwnd) t->lastFocus = nullptr;
    if (m.active == hwnd) {
        m.active = nullptr;
        const Window* w = lookup(hwnd);
        // The owner (the window a dialog or menu belonged to) becomes active again.
        if (w && lookup(w->owner) && !lookup(w->owner)->destroying) activate(w->owner, false);
    }
}

}  // namespace nw::user

HWND WINAPI SetFocus(HWND hwnd) {
    WindowManager& m = wm();
    if (hwnd && !lookup(hwnd)) return nullptr;
    // A disabled window, or one inside a disabled window (the owner of a modal
    // dialog), cannot take the keyboard.
    if (hwnd && !isReallyEnabled(*lookup(hwnd))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const HWND previous = m.focus;
    // Setting the focus on the window that already has it sends no messages.
    if (hwnd == previous) return previous;
    if (hwnd) {
        const HWND top = topLevelOf(hwnd);
        // Activation sends messages whose handlers may destroy hwnd or focus it themselves, so
        // both cases are checked again before going on.
        if (m.active != top) activate(top, false);
        if (!lookup(hwnd)) return nullptr;
        if (m.focus == hwnd) return previous;
    }
    const HWND losing = m.focus;
    // The focus is updated before the messages go out, so GetFocus inside the handlers already
    // sees the new window; WM_SETFOCUS is skipped if a WM_KILLFOCUS handler moved the focus
    // elsewhere.
    m.focus = hwnd;
    if (lookup(losing)) send(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (m.focus == hwnd && lookup(hwnd)) send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    return previous;
}

HWND WINAPI GetFocus(void) {
    return wm().focus;
}

HWND WINAPI GetActiveWindow(void) {
    return wm().active;
}

HWND WINAPI SetActiveWindow(HWND hwnd) {
    if (!lookup(hwnd)) return nullptr;
    const HWND previous = wm().active;
    // Naming a child activates its top-level window.
    activate(topLevelOf(hwnd), false);
    return previous;
}

BOOL WINAPI SetForegroundWindow(HWND hwnd) {
    if (!lookup(hwnd)) return FALSE;
    activate(topLevelOf(hwnd), false);
    return TRUE;
}

HWND WINAPI SetCapture(HWND hwnd) {
    if (!lookup(hwnd)) return nullptr;
    const HWND previous = wm().capture;
    wm().capture = hwnd;
    // WM_CAPTURECHANGED goes only to a different previous holder.
    if (previous && previous != hwnd) send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    const HWND previous = wm().capture;
    wm().capture = nullptr;
    if (previous) send(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) {
    return wm().capture;
}

SHORT WINAPI GetKeyState(int virtKey) {
    if (virtKey < 0 || virtKey > 255) return 0;
    // Only the down bit is reported; the toggle bit is always 0.
    return wm().keyState[virtKey] ? static_cast<SHORT>(0x8000) : 0;
}
