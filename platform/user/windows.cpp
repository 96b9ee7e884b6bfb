// Window creation, destruction, visibility, position and window longs.
#include <algorithm>
#include <cstring>

#include "user/dialog_manager.h"
#include "user/menus.h"
#include "user/metrics.h"
#include "user/native_text.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

// Size for a top-level window created with CW_USEDEFAULT as its width; a child gets 0 by 0
// instead.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// Every top-level window has a framebuffer: sizes beyond this are cut to it, as
// Windows cuts windows to its maximum tracking size, rather than exhausting memory.
constexpr int kMaxWindowSize = 8192;

// 1 << 24 is 16777216; with a width of at most 8192 added, the right and bottom edges stay far
// below INT_MAX, so the RECT sums cannot overflow.
constexpr int kMaxCoordinate = 1 << 24;

// Clamps the origin and the size separately, then derives right and bottom; a negative size
// becomes 0. For example (10, 20, -5, 9000) gives {10, 20, 10, 8212}.
RECT boundedRect(int x, int y, int width, int height) {
    x = std::clamp(x, -kMaxCoordinate, kMaxCoordinate);
    y = std::clamp(y, -kMaxCoordinate, kMaxCoordinate);
    width = std::clamp(width, 0, kMaxWindowSize);
    height = std::clamp(height, 0, kMaxWindowSize);
    return RECT{x, y, x + width, y + height};
}

// WM_SIZE lParam: client width in the low word and height in the high word, taken from
// clientRectOf rather than the whole window rectangle.
LPARAM clientSizeParam(const Window& w) {
    const RECT c = clientRectOf(w);
    return MAKELPARAM(c.right - c.left, c.bottom - c.top);
}

// WM_MOVE carries the client area's origin: screen coordinates for top-level
// windows, the parent's client coordinates for children.
LPARAM clientOriginParam(const Window& w) {
    // clientRectOf is in the window's own coordinates, so adding w.rect's origin moves it into the
    // space w.rect uses.
    const RECT c = clientRectOf(w);
    return MAKELPARAM(w.rect.left + c.left, w.rect.top + c.top);
}

// sizeSent is set before WM_SIZE goes out, so a ShowWindow made from inside that handler does not
// send the first size again. Each step looks the window up again because the handler may destroy
// it; WM_MOVE is then skipped.
void sendSizeAndMove(HWND hwnd) {
    if (Window* w = lookup(hwnd)) {
        w->sizeSent = true;
        send(hwnd, WM_SIZE, SIZE_RESTORED, clientSizeParam(*w));
    }
    if (Window* w = lookup(hwnd)) send(hwnd, WM_MOVE, 0, clientOriginParam(*w));
}

// Neither child nor popup; such windows always get native decorations and get their first WM_SIZE
// only when first shown.
bool isOverlapped(const Window& w) {
    return !w.isChild() && !(w.style & WS_POPUP);
}

// Turns style bits into a backend request. For example, WS_POPUP | WS_SYSMENU without WS_CAPTION
// is not decorated, so it gets no close, minimise or maximise button.
nw::backend::WindowRequest nativeSpec(const Window& w) {
    nw::backend::WindowRequest request;
    request.titleUtf8 = toNativeText(w.text);
    request.x = w.rect.left;
    request.y = w.rect.top;
    request.width = w.rect.right - w.rect.left;
    request.height = w.rect.bottom - w.rect.top;
    request.decorated = (w.style & WS_CAPTION) != 0 || isOverlapped(w);
    request.dialog = w.cls && w.cls->name == kDialogClass;
    request.resizable = (w.style & WS_THICKFRAME) != 0;
    // As on Windows, the minimise and maximise buttons come only with the window menu.
    const bool systemMenu = request.decorated && (w.style & WS_SYSMENU) != 0;
    request.closable = systemMenu;
    request.minimizable = systemMenu && (w.style & WS_MINIMIZEBOX) != 0;
    request.maximizable = systemMenu && (w.style & WS_MAXIMIZEBOX) != 0;
    // The owner's native id is passed only while the owner still exists; otherwise the request
    // keeps its default owner.
    if (const Window* owner = lookup(w.owner)) request.owner = owner->native;
    return request;
}

// A dialog shown while its owner is disabled is modal: the desktop keeps it above
// the owner and sends the owner's clicks to it.
bool showsModally(const Window& w) {
    // Only the owner's own WS_DISABLED bit counts, not that of the owner's ancestors.
    const Window* owner = lookup(w.owner);
    return w.cls && w.cls->name == kDialogClass && owner && (owner->style & WS_DISABLED);
}

// The static counter runs 1 to 7 and then 0, across all windows. The first call gives (64, 64),
// the seventh (184, 184) and the eighth (40, 40).
POINT defaultPosition() {
    static int cascade = 0;
    cascade = (cascade + 1) % 8;
    return POINT{40 + cascade * 24, 40 + cascade * 24};
}

// Repaints what a child covered in its parent (when it moves, hides or goes away).
void exposeInParent(const Window& child, const RECT& area) {
    // Top-level windows have no parent, so nothing is repainted for them; the area is in the
    // parent's client coordinates, as a child's rect is.
    Window* parent = lookup(child.parent);
    if (!parent) return;
    invalidate(*parent, &area, true, true);
}

// WM_DESTROY reaches a parent before its children, while order collects children before parents.
// The window is looked up again after the send, and its children list is copied, because the
// handler may destroy windows or change that list.
void destroyTree(HWND hwnd, std::vector<HWND>& order) {
    Window* w = lookup(hwnd);
    if (!w) return;
    // Marked first, so a DestroyWindow on this window from its own WM_DESTROY returns FALSE
    // instead of starting over.
    w->destroying = true;
    send(hwnd, WM_DESTROY, 0, 0);
    w = lookup(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) destroyTree(child, order);
    order.push_back(hwnd);
}

// Window procedures in a 32-bit LONG: on a 64-bit build a procedure address does
// not fit, so GWL_WNDPROC hands out small tokens that CallWindowProcA resolves.
std::vector<WNDPROC>& procTokens() {
    // Tokens are never removed, so a token's index stays valid for the life of the process; the
    // table grows by one for each distinct procedure.
    static std::vector<WNDPROC> tokens;
    return tokens;
}
// The token marker sits in bits 28 to 31 (0x50000000), and the table index in the low 28 bits.
constexpr uintptr_t kProcTokenKind = uintptr_t{5} << 28;

// An already known procedure reuses its index, so repeated reads give the same LONG. The first
// procedure gets 0x50000000, the second 0x50000001.
LONG procToLong(WNDPROC proc) {
    auto& tokens = procTokens();
    auto it = std::find(tokens.begin(), tokens.end(), proc);
    if (it == tokens.end()) it = tokens.insert(tokens.end(), proc);
    return static_cast<LONG>(kProcTokenKind | static_cast<uintptr_t>(it - tokens.begin()));
}

}  // namespace

namespace nw::user {

// A value counts as a token only when its upper 32 bits are zero and bits 28 to 31 hold the
// marker. An index past the table yields null; any other value is taken as a raw procedure
// pointer. For example, 0x50000001 resolves to tokens[1] when that entry exists.
WNDPROC procFromLong(LONG_PTR value) {
    const auto raw = static_cast<uintptr_t>(static_cast<DWORD>(value));
    if ((raw & ~uintptr_t{0x0FFFFFFF}) == kProcTokenKind && (static_cast<uintptr_t>(value) >> 32) == 0) {
        const size_t index = raw & 0x0FFFFFFF;
        if (index < procTokens().size()) return procTokens()[index];
        return nullptr;
    }
    return reinterpret_cast<WNDPROC>(value);
}

}  // namespace nw::user

// Class, parent and menu are checked before anything is allocated, so these failures leave no
// state behind.
HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto cls = classByName(className);
    if (!cls) return nullptr;
    // A child needs an existing parent; a top-level window's parent is optional but must exist
    // when given. Only a top-level window's menu must be a known menu.
    const bool child = (style & WS_CHILD) != 0;
    Window* parentWindow = lookup(parent);
    if (child && !parentWindow) return nullptr;
    if (!child && parent && !parentWindow) return nullptr;
    if (!child && menu && !findMenu(menu)) return nullptr;

    auto record = std::make_unique<Window>();
    Window& w = *record;
    w.cls = cls;
    w.proc = cls->proc;
    w.style = style;
    w.exStyle = exStyle;
    w.text = windowName ? windowName : "";
    if (child) {
        w.parent = parent;
        // For a child the menu argument carries the control ID, truncated to int.
        w.id = static_cast<int>(reinterpret_cast<uintptr_t>(menu));
    } else {
        // The owner is the top-level window containing the given parent, so a window created over
        // a control is owned by that control's top-level window.
        w.owner = topLevelOf(parent);
        w.menu = menu;
    }
    // When x is CW_USEDEFAULT, y is ignored and both come from the default; width and height are
    // handled the same way.
    if (x == CW_USEDEFAULT) {
        const POINT p = child ? POINT{0, 0} : defaultPosition();
        x = p.x;
        y = p.y;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : kDefaultWidth;
        height = child ? 0 : kDefaultHeight;
    }
    w.rect = boundedRect(x, y, width, height);

    // If the table returns no handle, creation ends before the class count or tree links change.
    const HWND hwnd = static_cast<HWND>(wm().windows.add(std::move(record)));
    if (!hwnd) return nullptr;
    Window* created = lookup(hwnd);
    created->handle = hwnd;
    // Counted as soon as the window is in the table; DestroyWindow takes it back, including for
    // creations that fail below.
    cls->liveWindows++;
    if (child) {
        parentWindow->children.push_back(hwnd);
    } else {
        wm().topLevels.push_back(hwnd);
        // The frame is sized from the clamped rect with the backend scale, set before the resize,
        // and before the native window is created.
        created->frame = std::make_unique<nw::gdi::Surface>();
        // The native window shows the frame at the desktop's density.
        created->frame->scale = backend().scale();
        created->frame->resize(created->rect.right - created->rect.left, created->rect.bottom - created->rect.top);
        created->native = backend().createWindow(nativeSpec(*created));
        if (nw::gdi::Surface icon; iconImage(cls->icon, icon)) backend().setIcon(created->native, icon);
    }

    // Positional initialisation in CREATESTRUCTA field order: the size and position are the values
    // after CW_USEDEFAULT was replaced but before clamping.
    CREATESTRUCTA cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    // Creation fails when WM_NCCREATE returns 0 or the procedure destroyed the window during it;
    // DestroyWindow on a handle already gone just returns FALSE.
    if (!send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) || !lookup(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1 || !lookup(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    // Set only after WM_CREATE has returned something other than -1.
    lookup(hwnd)->created = true;
    // Overlapped windows get their first WM_SIZE when first shown; others at once.
    if (!isOverlapped(*lookup(hwnd))) sendSizeAndMove(hwnd);
    // Clearing WS_VISIBLE first makes ShowWindow see a real hidden-to-shown change and run the
    // full show path (WM_SHOWWINDOW, native show, activation) instead of returning early.
    if (Window* shown = lookup(hwnd); shown && (shown->style & WS_VISIBLE)) {
        shown->style &= ~WS_VISIBLE;
        ShowWindow(hwnd, SW_SHOW);
    }
    // Null when the window was destroyed while it was being shown.
    return lookup(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w || w->destroying) return FALSE;
    // Owned windows (dialogs, menus) go first, as they would on Windows.
    const std::vector<HWND> tops = wm().topLevels;
    for (HWND other : tops)
        if (Window* o = lookup(other); o && o->owner == hwnd) DestroyWindow(other);
    w = lookup(hwnd);
    // The window went away while its owned windows were being destroyed; this still counts as
    // success.
    if (!w) return TRUE;

    const bool child = w->isChild();
    const RECT oldRect = w->rect;
    // Sampled before forgetWindow clears the activation state that wasLastActive reads.
    const bool lastActive = !child && wasLastActive(hwnd);
    // The native window is hidden before any destroy message goes out, and destroyed only after
    // all of them.
    if (!child && w->native) backend().showWindow(w->native, false);
    if (GetCapture() && (GetCapture() == hwnd || IsChild(hwnd, GetCapture()))) ReleaseCapture();

    std::vector<HWND> order;  // children before parents, for WM_NCDESTROY
    destroyTree(hwnd, order);
    // Every dying window loses focus, capture and activation before any WM_NCDESTROY, and children
    // get theirs before their parents.
    for (HWND dying : order) {
        forgetWindow(dying);
        send(dying, WM_NCDESTROY, 0, 0);
    }
    for (HWND dying : order) {
        Window* d = lookup(dying);
        if (!d) continue;
        d->cls->liveWindows--;
        if (d->isChild()) {
            // Order is children first, so a parent still exists here when its child is unlinked
            // from it.
            if (Window* p = lookup(d->parent)) std::erase(p->children, dying);
        } else {
            std::erase(wm().topLevels, dying);
            if (d->native) backend().destroyWindow(d->native);
        }
        std::erase_if(wm().heldDCs, [&](auto& held) {
            if (held.second != dying) return false;
            nw::gdi::destroyDC(held.first);
            return true;
        });
        // Read before remove, after which d no longer refers to a window.
        const HWND parentHandle = d->parent;
        const bool wasVisible = (d->style & WS_VISIBLE) != 0;
        wm().windows.remove(dying);
        // Only the root of the destroyed subtree exposes its old area, and only when it is a
        // visible child; its descendants lay inside that area.
        if (dying == hwnd && child && wasVisible) {
            if (Window* p = lookup(parentHandle)) invalidate(*p, &oldRect, true, true);
        }
    }
    // Runs only after every window of the subtree is gone.
    if (lastActive) activateAfter(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) {
    return lookup(hwnd) ? TRUE : FALSE;
}

// Follows parent links up to the top-level window; ownership does not count, and a window is not
// its own child.
BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    const Window* w = lookup(hwnd);
    while (w && w->isChild()) {
        if (w->parent == parent) return TRUE;
        w = lookup(w->parent);
    }
    return FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    const Window* w = lookup(hwnd);
    return w && isReallyVisible(*w) ? TRUE : FALSE;
}

// Any command other than SW_HIDE shows. When the visibility does not change, the only action is
// sending a still-missing first WM_SIZE. Returns the previous visibility.
BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    Window* w = lookup(hwnd);
    if (!w) return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const bool show = cmdShow != SW_HIDE;
    if (show == wasVisible) {
        if (show && !w->sizeSent) sendSizeAndMove(hwnd);
        return wasVisible ? TRUE : FALSE;
    }
    send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    w = lookup(hwnd);
    // The WM_SHOWWINDOW handler destroyed the window.
    if (!w) return wasVisible;
    if (show) {
        // Visible before the first WM_SIZE, so its handlers see the window as shown.
        w->style |= WS_VISIBLE;
        if (!w->sizeSent) sendSizeAndMove(hwnd);
        w = lookup(hwnd);
        if (!w) return wasVisible;
        if (!w->isChild()) {
            // Recomputed on each show, so the owner's disabled state at that moment decides
            // modality.
            backend().setModal(w->native, showsModally(*w));
            backend().showWindow(w->native, true);
        }
        invalidate(*w, nullptr, true, true);
        drawNonClient(*w);
        // Only an enabled top-level window is activated, and not for the no-activate or minimised
        // show commands.
        const bool activateIt = !w->isChild() && cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE &&
                                cmdShow != SW_SHOWMINIMIZED && !(w->style & WS_DISABLED);
        if (activateIt) activate(hwnd, false);
    } else {
        w->style &= ~WS_VISIBLE;
        if (w->isChild()) {
            // The child's rect is in its parent's client coordinates, which exposeInParent
            // expects.
            exposeInParent(*w, w->rect);
        } else {
            backend().showWindow(w->native, false);
        }
        // Hiding the window with the focus leaves the focus nowhere, as on Windows.
        if (wm().focus && (wm().focus == hwnd || IsChild(hwnd, wm().focus))) {
            if (w->isChild()) SetFocus(nullptr);
        }
        if (wm().active == hwnd) {
            // Activation passes to the owner if it still exists, else to nothing, before
            // activateAfter picks a successor.
            activate(lookup(w->owner) ? w->owner : nullptr, false);
            activateAfter(hwnd);
        }
    }
    // Visibility changes what held DCs may draw on, so they are refreshed.
    refreshHeldDCs();
    return wasVisible ? TRUE : FALSE;
}

namespace nw::user {

// Moves and sizes a window, telling it what changed; used by MoveWindow,
// SetWindowPos and the user's moves and resizes of a native window.
void placeWindow(HWND hwnd, RECT rect, bool repaint, bool fromNative) {
    Window* w = lookup(hwnd);
    if (!w) return;
    const RECT old = w->rect;
    // Position and size are compared separately; if neither changed, nothing is sent or repainted.
    const bool moved = rect.left != old.left || rect.top != old.top;
    const bool sized =
        (rect.right - rect.left) != (old.right - old.left) || (rect.bottom - rect.top) != (old.bottom - old.top);
    if (!moved && !sized) return;
    w->rect = rect;
    if (!w->isChild()) {
        // A change that came from the native window is not pushed back to it.
        if (!fromNative)
            backend().setBounds(w->native, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        if (sized) {
            // The old pixels are gone after the resize, so pending dirty rectangles are dropped
            // and the whole window is repainted.
            w->frame->resize(rect.right - rect.left, rect.bottom - rect.top);
            w->dirty = RECT{};
            invalidate(*w, nullptr, true, true);
            drawNonClient(*w);
        }
    } else if (repaint && (w->style & WS_VISIBLE)) {
        exposeInParent(*w, old);
        invalidate(*w, nullptr, true, true);
        drawNonClient(*w);
    }
    refreshHeldDCs();
    // WM_SIZE goes out before WM_MOVE; marking sizeSent keeps a later ShowWindow from sending a
    // first size again.
    if (sized) {
        w->sizeSent = true;
        send(hwnd, WM_SIZE, SIZE_RESTORED, clientSizeParam(*w));
    }
    if (moved) {
        // The WM_SIZE handler may have destroyed the window.
        if (Window* again = lookup(hwnd)) send(hwnd, WM_MOVE, 0, clientOriginParam(*again));
    }
}

}  // namespace nw::user

// TRUE for any existing window, even when nothing changed.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    if (!lookup(hwnd)) return FALSE;
    placeWindow(hwnd, boundedRect(x, y, width, height), repaint != FALSE, false);
    return TRUE;
}

// The insert-after argument is ignored, so z-order never changes. A move shifts right and bottom
// to keep the size; for example {10,10,110,60} moved to (30,40) becomes {30,40,130,90}.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* w = lookup(hwnd);
    if (!w) return FALSE;
    RECT r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
        r.right += x - r.left;
        r.bottom += y - r.top;
        r.left = x;
        r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) r = boundedRect(r.left, r.top, cx, cy);
    placeWindow(hwnd, r, !(flags & SWP_NOREDRAW), false);
    // Applied after placement; with both flags the window is shown and then hidden.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

// Children give their parent and popups their owner; an overlapped window gives null even when it
// has an owner.
HWND WINAPI GetParent(HWND hwnd) {
    const Window* w = lookup(hwnd);
    if (!w) return nullptr;
    if (w->isChild()) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Only GW_OWNER and GW_CHILD are answered; GW_CHILD gives the first child in creation order, the
// top of the z-order.
HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
    const Window* w = lookup(hwnd);
    if (!w) return nullptr;
    if (cmd == GW_OWNER) return w->isChild() ? nullptr : w->owner;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    const Window* w = lookup(hwnd);
    return w && w->isChild() ? w->id : 0;
}

// Goes through WM_SETTEXT, so the window procedure decides what is stored and what is returned.
BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text) {
    if (!lookup(hwnd)) return FALSE;
    return send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR buffer, int size) {
    // The buffer is emptied before the handle is checked, so even a failed call leaves an empty
    // string.
    if (buffer && size > 0) buffer[0] = '\0';
    if (!lookup(hwnd) || !buffer || size <= 0) return 0;
    return static_cast<int>(send(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd) {
    if (!lookup(hwnd)) return 0;
    return static_cast<int>(send(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    const Window* w = lookup(hwnd);
    if (!w || !placement || placement->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    placement->flags = 0;
    // No minimised or maximised state is tracked. rcNormalPosition is the stored rect, which for a
    // child is in its parent's client coordinates.
    placement->showCmd = (w->style & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = w->rect;
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    const Window* w = lookup(hwnd);
    if (!w || !rect) return FALSE;
    const RECT c = clientRectOf(*w);
    *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    const Window* w = lookup(hwnd);
    if (!w || !rect) return FALSE;
    // Adds the frame's screen origin to the window's offset in that frame. A frame at screen
    // (100,50) with a 200x100 child at frame (8,30) gives {108,80,308,180}.
    const POINT screen = screenOriginOfFrame(*w);
    const POINT origin = frameOrigin(*w);
    const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    *rect = RECT{screen.x + origin.x, screen.y + origin.y, screen.x + origin.x + width, screen.y + origin.y + height};
    return TRUE;
}

// Adds the offset that ScreenToClient subtracts, so the two undo each other.
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    const Window* w = lookup(hwnd);
    if (!w || !point) return FALSE;
    const POINT screen = screenOriginOfFrame(*w);
    const POINT client = clientOriginInFrame(*w);
    point->x += screen.x + client.x;
    point->y += screen.y + client.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    const Window* w = lookup(hwnd);
    if (!w || !point) return FALSE;
    const POINT screen = screenOriginOfFrame(*w);
    const POINT client = clientOriginInFrame(*w);
    point->x -= screen.x + client.x;
    point->y -= screen.y + client.y;
    return TRUE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = lookup(hwnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Already in the requested state: nothing changes and no WM_ENABLE is sent. The return value
    // is the previous disabled state.
    if ((enable != FALSE) == !wasDisabled) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // Focus and capture leave the window and its descendants before WM_ENABLE goes out.
        if (wm().focus && (wm().focus == hwnd || IsChild(hwnd, wm().focus))) SetFocus(nullptr);
        if (wm().capture && (wm().capture == hwnd || IsChild(hwnd, wm().capture))) ReleaseCapture();
    }
    send(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    const Window* w = lookup(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    const Window* w = lookup(hwnd);
    if (!w) return 0;
    switch (index) {
    // Cast through LONG, so a high style bit such as WS_POPUP (0x80000000) comes back negative.
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    // The raw procedure pointer, not a token; GetWindowLongA gives the token form.
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    case DWL_MSGRESULT: return w->dialogResult;
    default: return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    Window* w = lookup(hwnd);
    if (!w) return 0;
    // Read before the change; an unknown index or an unresolvable procedure returns 0 and leaves
    // the window unchanged.
    const LONG_PTR previous = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_STYLE: {
        // WS_CHILD cannot be toggled here: the window's place in the tree stays as created.
        const DWORD keep = w->style & WS_CHILD;
        // Setting WS_CHILD on a top-level window, or clearing it on a child, is ignored.
        w->style = (static_cast<DWORD>(value) & ~static_cast<DWORD>(WS_CHILD)) | keep;
        // The style decides the non-client parts, so they are redrawn at once.
        drawNonClient(*w);
        break;
    }
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_ID: w->id = static_cast<int>(value); break;
    case GWL_USERDATA: w->userData = value; break;
    case GWL_WNDPROC: {
        WNDPROC proc = procFromLong(value);
        if (!proc) return 0;
        w->proc = proc;
        break;
    }
    case DWL_MSGRESULT: w->dialogResult = value; break;
    default: return 0;
    }
    return previous;
}

// The procedure is returned as a token so it fits in 32 bits; other indices are truncated to LONG.
LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    if (index == GWL_WNDPROC) {
        const Window* w = lookup(hwnd);
        return w ? procToLong(w->proc) : 0;
    }
    return static_cast<LONG>(GetWindowLongPtrA(hwnd, index));
}

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    if (index == GWL_WNDPROC) {
        Window* w = lookup(hwnd);
        WNDPROC proc = procFromLong(value);
        // Only tokens are accepted here; a raw pointer value is rejected. The previous procedure
        // comes back as a token.
        if (!w || !proc ||
            (static_cast<uintptr_t>(static_cast<DWORD>(value)) & ~uintptr_t{0x0FFFFFFF}) != (uintptr_t{5} << 28))
            return 0;
        const LONG previous = procToLong(w->proc);
        w->proc = proc;
        return previous;
    }
    return static_cast<LONG>(SetWindowLongPtrA(hwnd, index, value));
}

// Accepts either a token or a real procedure pointer; an unknown token returns 0 without calling
// anything.
LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC real = procFromLong(reinterpret_cast<LONG_PTR>(proc));
    if (!real) return 0;
    return real(hwnd, msg, wParam, lParam);
}
