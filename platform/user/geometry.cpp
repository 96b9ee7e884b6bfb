// Window geometry: the non-client layout the layer draws, and conversions
// between window, client, frame and screen coordinates.
#include <algorithm>

#include "user/metrics.h"
#include "user/window_manager.h"

namespace nw::user {

namespace {

// Rectangles that do not overlap, or only touch at an edge, give an all-zero RECT.
RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return RECT{};
    return r;
}

// The native window manager draws the caption and border of captioned top-level
// windows; the layer draws a border only for windows that have no caption.
int borderWidth(const Window& w) {
    if (!(w.style & WS_BORDER)) return 0;
    if (!w.isChild() && (w.style & WS_CAPTION) == WS_CAPTION) return 0;
    return kBorderWidth;
}

int edgeWidth(const Window& w) {
    return (w.exStyle & WS_EX_CLIENTEDGE) ? kEdgeWidth : 0;
}

}  // namespace

RECT intersectRects(const RECT& a, const RECT& b) {
    return intersect(a, b);
}

// Climbs parent links to the first window that is not a child; a child whose parent is unknown is
// returned itself, and an unknown hwnd gives null.
HWND topLevelOf(HWND hwnd) {
    Window* w = lookup(hwnd);
    while (w && w->isChild()) {
        Window* p = lookup(w->parent);
        if (!p) break;
        hwnd = w->parent;
        w = p;
    }
    return w ? hwnd : nullptr;
}

bool hasMenuBar(const Window& w) {
    return !w.isChild() && w.menu != nullptr;
}

int menuBarHeight(const Window& w) {
    return hasMenuBar(w) ? kMenuBarHeight : 0;
}

RECT menuBarRect(const Window& w) {
    if (!hasMenuBar(w)) return RECT{};
    const int b = borderWidth(w);
    const int width = w.rect.right - w.rect.left;
    // This is in window coordinates inside the border, and the right edge is clamped so it never
    // falls left of the border.
    return RECT{b, b, std::max<LONG>(b, width - b), b + kMenuBarHeight};
}

// The result is in window coordinates: the border and client edge inset all four sides, the menu
// bar pushes the top down, and a shown vertical scroll bar takes the right. A window narrower than
// its insets collapses to zero width at the left side instead of going negative.
RECT clientRectOf(const Window& w) {
    const int width = w.rect.right - w.rect.left;
    const int height = w.rect.bottom - w.rect.top;
    const int inset = borderWidth(w) + edgeWidth(w);
    const int scroll = (w.style & WS_VSCROLL) && w.vscroll.shown() ? kScrollBarWidth : 0;
    RECT r{inset, inset + menuBarHeight(w), width - inset - scroll, height - inset};
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

RECT scrollBarRect(const Window& w) {
    if (!(w.style & WS_VSCROLL) || !w.vscroll.shown()) return RECT{};
    const RECT c = clientRectOf(w);
    return RECT{c.right, c.top, c.right + kScrollBarWidth, c.bottom};
}

// Gives the window's position in its top-level window's frame by recursing through each parent's
// client origin; a top-level window, or a child whose parent is unknown, sits at 0,0.
POINT frameOrigin(const Window& w) {
    if (!w.isChild()) return POINT{0, 0};
    const Window* parent = lookup(w.parent);
    if (!parent) return POINT{0, 0};
    const POINT origin = clientOriginInFrame(*parent);
    return POINT{origin.x + w.rect.left, origin.y + w.rect.top};
}

POINT clientOriginInFrame(const Window& w) {
    const POINT origin = frameOrigin(w);
    const RECT c = clientRectOf(w);
    return POINT{origin.x + c.left, origin.y + c.top};
}

// The client area is clipped by the visible client area of each ancestor, so a child scrolled or
// moved outside its parent shrinks to the overlap or to an empty RECT.
RECT visibleClientInFrame(const Window& w) {
    const POINT origin = frameOrigin(w);
    const RECT c = clientRectOf(w);
    RECT r{origin.x + c.left, origin.y + c.top, origin.x + c.right, origin.y + c.bottom};
    const Window* child = &w;
    while (child->isChild()) {
        const Window* parent = lookup(child->parent);
        if (!parent) break;
        r = intersect(r, visibleClientInFrame(*parent));
        child = parent;
    }
    return r;
}

// The corner of the top-level window's rect, which is the point frame coordinates are measured
// from.
POINT screenOriginOfFrame(const Window& w) {
    const Window* top = lookup(topLevelOf(w.handle));
    if (!top) return POINT{0, 0};
    return POINT{top->rect.left, top->rect.top};
}

// The window and each ancestor up to its top-level window must carry WS_VISIBLE; a broken parent
// chain counts as not visible.
bool isReallyVisible(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (!(p->style & WS_VISIBLE)) return false;
        if (!p->isChild()) return true;
        p = lookup(p->parent);
    }
    return false;
}

// A disabled ancestor, such as the owner frame of a modal dialog, disables everything inside it.
bool isReallyEnabled(const Window& w) {
    const Window* p = &w;
    while (p) {
        if (p->style & WS_DISABLED) return false;
        if (!p->isChild()) return true;
        p = lookup(p->parent);
    }
    return false;
}

// The point is in the parent's client coordinates, where child rects also live. The first visible
// child in list order that contains it wins, and the search goes deeper only when the point falls
// in that child's client area; a hit on the border or menu returns the child itself.
HWND childAt(HWND parentHandle, POINT clientPoint) {
    const Window* parent = lookup(parentHandle);
    if (!parent) return nullptr;
    for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
        const Window* child = lookup(*it);
        if (!child || !(child->style & WS_VISIBLE)) continue;
        const RECT& r = child->rect;
        if (clientPoint.x < r.left || clientPoint.x >= r.right || clientPoint.y < r.top || clientPoint.y >= r.bottom)
            continue;
        const RECT c = clientRectOf(*child);
        const POINT inner{clientPoint.x - r.left - c.left, clientPoint.y - r.top - c.top};
        if (inner.x >= 0 && inner.y >= 0 && inner.x < c.right - c.left && inner.y < c.bottom - c.top) {
            if (HWND deeper = childAt(*it, inner)) return deeper;
        }
        return *it;
    }
    return nullptr;
}

}  // namespace nw::user
