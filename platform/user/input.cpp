// Turns backend events into window messages: keys to the focus window, the
// mouse to the window under the pointer (or the capture), native window changes.
#include <algorithm>
#include <deque>

#include "gdi/code_page.h"
#include "user/window_manager.h"

using namespace nw::user;
using nw::backend::Event;
using nw::backend::EventType;

namespace {

struct TypedKey {
    int vk;
    uint32_t ch;
    bool ctrl, alt, shift;
};
std::deque<TypedKey>& typedKeys() {
    static std::deque<TypedKey> keys;
    return keys;
}
constexpr size_t kMaxTypedKeys = 64;
constexpr DWORD kRaiseEchoMs = 1000;  // a focus event later than this is the user's doing

Window* topByNative(nw::backend::NativeId id) {
    for (HWND hwnd : wm().topLevels)
        if (Window* w = lookup(hwnd); w && w->native == id) return w;
    return nullptr;
}

// A typed character as WM_CHAR delivers it, in the ANSI code page; 0 for
// control characters (the keys make those) and characters the code page lacks.
uint32_t ansiChar(uint32_t ch) {
    if (ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return 0;
    const unsigned char byte = nw::gdi::ansiByteOf(ch);
    return byte == '?' && ch != '?' ? 0 : byte;
}

// Modifier state follows the key events; mouse events leave it as the keys set it.
void trackModifiers(const Event& ev) {
    auto& keys = wm().keyDown;
    if (ev.vk != VK_SHIFT) keys[VK_SHIFT] = (ev.mods & nw::backend::ModShift) ? 1 : 0;
    if (ev.vk != VK_CONTROL) keys[VK_CONTROL] = (ev.mods & nw::backend::ModCtrl) ? 1 : 0;
    if (ev.vk != VK_MENU) keys[VK_MENU] = (ev.mods & nw::backend::ModAlt) ? 1 : 0;
}

WPARAM mouseFlags() {
    const auto& keys = wm().keyDown;
    WPARAM flags = 0;
    if (keys[VK_LBUTTON]) flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON]) flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON]) flags |= MK_MBUTTON;
    if (keys[VK_SHIFT]) flags |= MK_SHIFT;
    if (keys[VK_CONTROL]) flags |= MK_CONTROL;
    return flags;
}

int buttonKey(int button) {
    switch (button) {
    case nw::backend::ButtonRight: return VK_RBUTTON;
    case nw::backend::ButtonMiddle: return VK_MBUTTON;
    default: return VK_LBUTTON;
    }
}

UINT buttonMessage(int button, bool down, bool doubleClick) {
    const UINT base = button == nw::backend::ButtonRight    ? WM_RBUTTONDOWN
                      : button == nw::backend::ButtonMiddle ? WM_MBUTTONDOWN
                                                            : WM_LBUTTONDOWN;
    if (!down) return base + 1;
    return doubleClick ? base + 2 : base;
}

LPARAM keyParam(int vk, bool up, bool alt, bool wasDown) {
    const DWORD scan = static_cast<DWORD>(vk) & 0xFF;
    DWORD value = 1 | (scan << 16);
    if (alt) value |= 1u << 29;
    if (wasDown || up) value |= 1u << 30;
    if (up) value |= 1u << 31;
    return static_cast<LPARAM>(value);
}

void keyEvent(const Event& ev, bool down) {
    auto& keys = wm().keyDown;
    const bool wasDown = keys[ev.vk & 0xFF] != 0;
    trackModifiers(ev);
    keys[ev.vk & 0xFF] = down ? 1 : 0;
    if (menuLoopActive()) {
        menuLoopEvent(ev);
        return;
    }
    if (Window* top = lookup(wm().active); top && menuKey(*top, ev)) return;
    const bool alt = (ev.mods & nw::backend::ModAlt) != 0;
    const bool ctrl = (ev.mods & nw::backend::ModCtrl) != 0;
    const bool system = (alt && !ctrl) || ev.vk == VK_F10 || (ev.vk == VK_MENU && !ctrl);
    const UINT msg = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (down) {
        auto& typed = typedKeys();
        typed.push_back({ev.vk, ev.ch, ctrl, alt, (ev.mods & nw::backend::ModShift) != 0});
        if (typed.size() > kMaxTypedKeys) typed.pop_front();
    }
    postKeyboardInput(msg, static_cast<WPARAM>(ev.vk), keyParam(ev.vk, !down, alt, wasDown && down));
}

// Finds the window a mouse event at a point of a native window belongs to.
// Returns the window and sets client to the point in its client coordinates;
// nonClient tells whether the point lies outside that window's client area.
HWND hitTest(Window& top, POINT windowPoint, POINT& client, bool& nonClient) {
    HWND hit = top.handle;
    const RECT c = clientRectOf(top);
    POINT p{windowPoint.x - c.left, windowPoint.y - c.top};
    nonClient = p.x < 0 || p.y < 0 || p.x >= c.right - c.left || p.y >= c.bottom - c.top;
    if (!nonClient) {
        if (HWND child = childAt(top.handle, p)) {
            hit = child;
            Window* w = lookup(child);
            const RECT cc = clientRectOf(*w);
            const POINT origin = clientOriginInFrame(*w);
            p = POINT{windowPoint.x - origin.x, windowPoint.y - origin.y};
            nonClient = p.x < 0 || p.y < 0 || p.x >= cc.right - cc.left || p.y >= cc.bottom - cc.top;
        }
    }
    client = p;
    return hit;
}

void mouseEvent(const Event& ev) {
    Window* top = topByNative(ev.window);
    if (!top) return;
    wm().pointer = POINT{top->rect.left + ev.x, top->rect.top + ev.y};
    auto& keys = wm().keyDown;
    const bool down = ev.type == EventType::MouseDown;
    const bool up = ev.type == EventType::MouseUp;
    if (down) keys[buttonKey(ev.button)] = 1;
    if (up) keys[buttonKey(ev.button)] = 0;
    const UINT kind = down ? WM_LBUTTONDOWN : up ? WM_LBUTTONUP : WM_MOUSEMOVE;

    if (menuLoopActive()) {
        menuLoopEvent(ev);
        return;
    }
    if (scrollTracking()) {
        if (ev.button == nw::backend::ButtonLeft || !(down || up)) scrollTrackMouse(kind, wm().pointer);
        return;
    }

    HWND target;
    POINT client;
    bool nonClient = false;
    if (Window* cap = lookup(wm().capture)) {
        target = wm().capture;
        client = wm().pointer;
        ScreenToClient(target, &client);
        (void)cap;
    } else {
        if (top->style & WS_DISABLED) return;
        target = hitTest(*top, POINT{ev.x, ev.y}, client, nonClient);
    }
    Window* w = lookup(target);
    if (!w || !isReallyEnabled(*w)) return;
    if (down && wm().active != top->handle) {
        activate(top->handle, true);
        w = lookup(target);
        if (!w) return;
    }
    if (nonClient) {
        if (!down || ev.button != nw::backend::ButtonLeft) return;
        const POINT origin = frameOrigin(*w);
        const POINT windowPoint{ev.x - origin.x, ev.y - origin.y};
        if (!w->isChild() && hasMenuBar(*w)) {
            const RECT bar = menuBarRect(*w);
            if (windowPoint.y >= bar.top && windowPoint.y < bar.bottom) {
                menuBarClick(*w, windowPoint);
                return;
            }
        }
        scrollBarMouse(*w, WM_LBUTTONDOWN, windowPoint);
        return;
    }
    const LPARAM where = MAKELPARAM(static_cast<short>(client.x), static_cast<short>(client.y));
    if (kind == WM_MOUSEMOVE) {
        postInput(target, WM_MOUSEMOVE, mouseFlags(), where);
        return;
    }
    const bool doubleClick = down && ev.clicks >= 2 && ev.clicks % 2 == 0 && (w->cls->style & CS_DBLCLKS);
    postInput(target, buttonMessage(ev.button, down, doubleClick), mouseFlags(), where);
}

void wheelEvent(const Event& ev) {
    Window* top = topByNative(ev.window);
    if (!top || menuLoopActive() || scrollTracking()) return;
    wm().pointer = POINT{top->rect.left + ev.x, top->rect.top + ev.y};
    POINT client;
    bool nonClient;
    HWND target = (top->style & WS_DISABLED) ? nullptr : hitTest(*top, POINT{ev.x, ev.y}, client, nonClient);
    Window* w = lookup(target);
    if (!w || !isReallyEnabled(*w)) return;
    postInput(target, WM_MOUSEWHEEL, MAKEWPARAM(mouseFlags(), static_cast<short>(ev.wheel)),
              MAKELPARAM(static_cast<short>(wm().pointer.x), static_cast<short>(wm().pointer.y)));
}

// A disabled window (the owner of a modal loop) hands the native focus on to
// the enabled window it owns.
// The native focus event that a raise of the layer's own causes arrives late,
// when another window may have been activated since: it must not activate its
// window again, or two windows would take turns for ever.
bool echoOfOwnRaise(const Window& top) {
    auto& raises = wm().raises;
    const DWORD time = now();
    std::erase_if(raises, [&](const auto& r) { return time - r.second > kRaiseEchoMs; });
    const auto it = std::find_if(raises.begin(), raises.end(), [&](const auto& r) { return r.first == top.native; });
    if (it == raises.end()) return false;
    // Earlier raises are over; this one stays the latest until another follows.
    raises.erase(raises.begin(), it);
    return true;
}

// The native focus moving to another window just after the layer raised one
// (the desktop handing the focus back when a vanished pop-up menu had it) is not
// the user's doing: the window raised last keeps the focus.
bool contradictsLatestRaise(const Window& top) {
    const auto& raises = wm().raises;
    if (raises.empty() || raises.back().first == top.native) return false;
    if (now() - raises.back().second > kRaiseEchoMs) return false;
    backend().raiseAndFocus(raises.back().first);
    return true;
}

void focusGained(Window& top) {
    if (echoOfOwnRaise(top) || contradictsLatestRaise(top)) return;
    if (!(top.style & WS_DISABLED)) {
        if (wm().active != top.handle) activate(top.handle, false);
        return;
    }
    for (HWND other : wm().topLevels) {
        Window* o = lookup(other);
        if (o && o->owner == top.handle && (o->style & WS_VISIBLE) && !(o->style & WS_DISABLED)) {
            backend().raiseAndFocus(o->native);
            return;
        }
    }
}

void handleEvent(const Event& ev) {
    switch (ev.type) {
    case EventType::KeyDown: keyEvent(ev, true); break;
    case EventType::KeyUp: keyEvent(ev, false); break;
    case EventType::Text:
        if (menuLoopActive()) break;
        if (const uint32_t ch = ansiChar(ev.ch)) postKeyboardInput(WM_CHAR, ch, 1);
        break;
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp: mouseEvent(ev); break;
    case EventType::MouseWheel: wheelEvent(ev); break;
    case EventType::CloseRequest:
        if (Window* top = topByNative(ev.window); top && !(top->style & WS_DISABLED) && !menuLoopActive())
            post(top->handle, WM_CLOSE, 0, 0);
        break;
    case EventType::Moved:
        if (Window* top = topByNative(ev.window)) {
            const LONG width = top->rect.right - top->rect.left, height = top->rect.bottom - top->rect.top;
            placeWindow(top->handle, RECT{ev.x, ev.y, ev.x + width, ev.y + height}, true, true);
        }
        break;
    case EventType::Resized:
        if (Window* top = topByNative(ev.window))
            placeWindow(top->handle,
                        RECT{top->rect.left, top->rect.top, top->rect.left + ev.width, top->rect.top + ev.height}, true,
                        true);
        break;
    case EventType::MoveSizeEnd:
        if (Window* top = topByNative(ev.window)) send(top->handle, WM_EXITSIZEMOVE, 0, 0);
        break;
    case EventType::FocusGained:
        if (Window* top = topByNative(ev.window)) focusGained(*top);
        break;
    case EventType::FocusLost:
    case EventType::OutsideClick:
        if (menuLoopActive()) menuLoopEvent(ev);
        break;
    case EventType::Exposed:
        if (Window* top = topByNative(ev.window); top && top->frame)
            markDirty(*top, RECT{0, 0, top->frame->width, top->frame->height});
        break;
    }
}

}  // namespace

namespace nw::user {

HWND keyboardTarget() {
    HWND target = wm().focus ? wm().focus : wm().active;
    Window* w = lookup(target);
    if (!w || !isReallyEnabled(*w)) return nullptr;
    if (Window* top = lookup(topLevelOf(target)); !top || (top->style & WS_DISABLED)) return nullptr;
    return target;
}

uint32_t typedCharFor(const MSG& msg) {
    auto& typed = typedKeys();
    for (auto it = typed.begin(); it != typed.end(); ++it) {
        if (it->vk != static_cast<int>(msg.wParam)) continue;
        const TypedKey key = *it;
        typed.erase(typed.begin(), it + 1);
        switch (key.vk) {
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        default: break;
        }
        if (key.ctrl && !key.alt) return (key.vk >= 'A' && key.vk <= 'Z') ? static_cast<uint32_t>(key.vk - 'A' + 1) : 0;
        if (key.ch == 0) {
            // Backends report no text while Alt is held: the key itself names the character.
            if (key.vk >= 'A' && key.vk <= 'Z') return key.shift ? key.vk : key.vk - 'A' + 'a';
            if ((key.vk >= '0' && key.vk <= '9') || key.vk == VK_SPACE) return key.vk;
        }
        return ansiChar(key.ch);
    }
    return 0;
}

void processEvent(const Event& ev) {
    const size_t inputBefore = wm().input.size();
    const bool changesKeys = ev.type == EventType::KeyDown || ev.type == EventType::KeyUp ||
                             ev.type == EventType::MouseDown || ev.type == EventType::MouseUp;
    handleEvent(ev);
    // Input that reached no window still changes the key state, in its turn.
    if (changesKeys && wm().input.size() == inputBefore) postInput(nullptr, WM_NULL, 0, 0);
}

void resetInput() {
    typedKeys().clear();
    wm().input.clear();
    for (BYTE& k : wm().keyState) k = 0;
}

bool pollBackend(int timeoutMs) {
    Event ev;
    if (!backend().waitEvent(ev, timeoutMs)) return false;
    processEvent(ev);
    return true;
}

int nextTimerDelay() {
    return scrollRepeatDelay();
}

void runTimers() {
    if (scrollRepeatDelay() == 0) scrollRepeat();
}

}  // namespace nw::user
