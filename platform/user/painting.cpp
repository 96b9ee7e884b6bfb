// Update regions, WM_PAINT, device contexts and presenting dirty rectangles.
#include <algorithm>

#include "user/metrics.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

bool isEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

RECT unite(const RECT& a, const RECT& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT offset(RECT r, LONG dx, LONG dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT clientBox(const Window& w) {
    const RECT c = clientRectOf(w);
    return RECT{0, 0, c.right - c.left, c.bottom - c.top};
}

// Invalidates the parts of w's children that lie under area (w's client coordinates).
void invalidateChildrenUnder(Window& w, const RECT& area, bool erase, bool forceChildren) {
    const std::vector<HWND> children = w.children;
    for (HWND child : children) {
        Window* c = lookup(child);
        if (!c) continue;
        const RECT covered = intersectRects(area, c->rect);
        if (isEmpty(covered)) continue;
        const RECT inner = clientRectOf(*c);
        const RECT local = offset(covered, -c->rect.left - inner.left, -c->rect.top - inner.top);
        // The parent's painting will cover the child's frame too: redraw it with the child.
        c->frameNeeded = true;
        invalidate(*c, &local, erase, forceChildren);
    }
}

bool needsPaint(const Window& w) {
    return (!isEmpty(w.update) || w.frameNeeded) && !w.inPaint;
}

void paintTree(HWND hwnd) {
    Window* w = lookup(hwnd);
    if (!w || !isReallyVisible(*w)) return;
    if (needsPaint(*w)) send(hwnd, WM_PAINT, 0, 0);
    w = lookup(hwnd);
    if (!w) return;
    const std::vector<HWND> children = w->children;
    for (HWND child : children) paintTree(child);
}

HWND findPainter(HWND hwnd) {
    const Window* w = lookup(hwnd);
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    if (needsPaint(*w)) return hwnd;
    for (HWND child : w->children)
        if (HWND found = findPainter(child)) return found;
    return nullptr;
}

// Has anything been drawn in rect since the last present? Compares with the copy
// the layer keeps of what reached the screen (for contexts that are never released).
// A parent with WS_CLIPCHILDREN must not paint over its children. A context has
// one clip rectangle: a child covering a whole band of it is cut away; any other
// child it overlaps is repainted after the parent instead.
RECT clipOutChildren(Window& w, RECT area) {
    for (HWND hwnd : w.children) {
        Window* c = lookup(hwnd);
        if (!c || !(c->style & WS_VISIBLE) || isEmpty(area)) continue;
        const RECT& r = c->rect;
        if (isEmpty(intersectRects(area, r))) continue;
        if (r.left <= area.left && r.right >= area.right) {
            if (r.top <= area.top) area.top = std::min(area.bottom, r.bottom);
            else if (r.bottom >= area.bottom) area.bottom = r.top;
            else invalidate(*c, nullptr, true, true);
        } else if (r.top <= area.top && r.bottom >= area.bottom) {
            if (r.left <= area.left) area.left = std::min(area.right, r.right);
            else if (r.right >= area.right) area.right = r.left;
            else invalidate(*c, nullptr, true, true);
        } else {
            const RECT inner = clientRectOf(*c);
            const RECT overlap = offset(intersectRects(area, r), -r.left - inner.left, -r.top - inner.top);
            invalidate(*c, &overlap, true, true);
        }
    }
    return isEmpty(area) ? RECT{} : area;
}

HBRUSH brushFor(HBRUSH background) {
    // Classes may name a system colour as (HBRUSH)(COLOR_x + 1).
    const auto value = reinterpret_cast<uintptr_t>(background);
    if (value > 0 && value <= COLOR_INFOBK + 1) return GetSysColorBrush(static_cast<int>(value - 1));
    return background;
}

}  // namespace

namespace nw::user {

void invalidate(Window& w, const RECT* clientRect, bool erase, bool forceChildren) {
    const RECT box = clientBox(w);
    const RECT area = clientRect ? intersectRects(*clientRect, box) : box;
    if (isEmpty(area)) return;
    w.update = unite(w.update, area);
    if (erase) w.eraseNeeded = true;
    if (!forceChildren && (w.style & WS_CLIPCHILDREN)) return;
    invalidateChildrenUnder(w, area, erase, forceChildren);
}

void markDirty(Window& top, RECT frameRect) {
    if (!top.frame) return;
    frameRect = intersectRects(frameRect, RECT{0, 0, top.frame->width, top.frame->height});
    top.dirty = unite(top.dirty, frameRect);
}

void fillFrame(nw::gdi::Surface& frame, RECT rect, COLORREF color, const RECT& clip) {
    // Through the surface, so text that was drawn here no longer reads back.
    frame.fill(intersectRects(rect, clip), color);
}

HWND nextWindowToPaint() {
    for (HWND top : wm().topLevels)
        if (HWND found = findPainter(top)) return found;
    return nullptr;
}

void refreshHeldDCs() {
    for (auto& [dc, hwnd] : wm().heldDCs) {
        Window* w = lookup(hwnd);
        Window* top = w ? lookup(topLevelOf(hwnd)) : nullptr;
        if (!top) continue;
        nw::gdi::setDCGeometry(dc, top->frame.get(), clientOriginInFrame(*w),
                               isReallyVisible(*w) ? visibleClientInFrame(*w) : RECT{});
    }
}

void presentAll() {
    // Everything drawn, in WM_PAINT or through contexts taken with GetDC (released
    // or still held), left its damage on the frame: only that and what was marked
    // dirty reaches the screen.
    for (HWND hwnd : wm().topLevels) {
        Window* top = lookup(hwnd);
        if (!top || !top->frame) continue;
        markDirty(*top, top->frame->takeDamage());
        if (isEmpty(top->dirty) || !(top->style & WS_VISIBLE)) continue;
        const RECT d = top->dirty;
        top->dirty = RECT{};
        backend().present(top->native, *top->frame, d.left, d.top, d.right, d.bottom);
    }
}

}  // namespace nw::user

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = lookup(hwnd);
    if (!w) return FALSE;
    invalidate(*w, rect, erase != FALSE, false);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    Window* w = lookup(hwnd);
    if (!w) return FALSE;
    RECT& u = w->update;
    if (!rect || (rect->left <= u.left && rect->right >= u.right && rect->top <= u.top && rect->bottom >= u.bottom)) {
        u = RECT{};
        w->eraseNeeded = false;
        return TRUE;
    }
    // The region is kept as one rectangle: trim it only where a whole band is validated.
    if (rect->left <= u.left && rect->right >= u.right) {
        if (rect->top <= u.top && rect->bottom > u.top) u.top = rect->bottom;
        else if (rect->bottom >= u.bottom && rect->top < u.bottom) u.bottom = rect->top;
    } else if (rect->top <= u.top && rect->bottom >= u.bottom) {
        if (rect->left <= u.left && rect->right > u.left) u.left = rect->right;
        else if (rect->right >= u.right && rect->left < u.right) u.right = rect->left;
    }
    if (isEmpty(u)) u = RECT{};
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    Window* w = lookup(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->update;
    return isEmpty(w->update) ? FALSE : TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    if (!lookup(hwnd)) return FALSE;
    paintTree(hwnd);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* w = lookup(hwnd);
    Window* top = w ? lookup(topLevelOf(hwnd)) : nullptr;
    if (!w || !top || !paint) return nullptr;
    if (w->frameNeeded) {
        w->frameNeeded = false;
        drawNonClient(*w);
    }
    const RECT area = w->update;
    const bool erase = w->eraseNeeded;
    w->update = RECT{};
    w->eraseNeeded = false;
    w->inPaint = true;
    const POINT origin = clientOriginInFrame(*w);
    RECT clip =
        isReallyVisible(*w) ? intersectRects(visibleClientInFrame(*w), offset(area, origin.x, origin.y)) : RECT{};
    if (w->style & WS_CLIPCHILDREN)
        clip = offset(clipOutChildren(*w, offset(clip, -origin.x, -origin.y)), origin.x, origin.y);
    else
        // This paint covers the children under it, also ones that painted since the
        // area was invalidated (UpdateWindow on a child comes first): they paint again after it.
        invalidateChildrenUnder(*w, area, true, true);
    HDC dc = nw::gdi::createDC(top->frame.get(), origin, clip);
    markDirty(*top, clip);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = area;
    paint->fErase = TRUE;
    if (erase && dc) paint->fErase = send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) nw::gdi::destroyDC(paint->hdc);
    if (Window* w = lookup(hwnd)) w->inPaint = false;
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
    if (!hwnd) return nw::gdi::createDC(nullptr, POINT{0, 0}, RECT{});  // the screen: measuring only
    Window* w = lookup(hwnd);
    Window* top = w ? lookup(topLevelOf(hwnd)) : nullptr;
    if (!w || !top) return nullptr;
    HDC dc = nw::gdi::createDC(top->frame.get(), clientOriginInFrame(*w),
                               isReallyVisible(*w) ? visibleClientInFrame(*w) : RECT{});
    if (dc) wm().heldDCs.push_back({dc, hwnd});
    return dc;
}

int WINAPI ReleaseDC(HWND hwnd, HDC dc) {
    if (!dc) return 0;
    auto& held = wm().heldDCs;
    auto it = std::find_if(held.begin(), held.end(), [&](auto& h) { return h.first == dc; });
    if (it == held.end()) {
        if (hwnd) return 0;
        nw::gdi::destroyDC(dc);
        return 1;
    }
    // What the context drew is on the frame's damage, presented at the next idle.
    held.erase(it);
    nw::gdi::destroyDC(dc);
    return 1;
}

namespace nw::user {

// Default WM_ERASEBKGND: the class background brush over the client area.
LRESULT eraseBackground(HWND hwnd, HDC dc) {
    Window* w = lookup(hwnd);
    if (!w || !dc || !w->cls->background) return 0;
    RECT box;
    GetClientRect(hwnd, &box);
    FillRect(dc, &box, brushFor(w->cls->background));
    return 1;
}

}  // namespace nw::user
