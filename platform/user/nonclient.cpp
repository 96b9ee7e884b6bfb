// Draws what the layer owns around a window's client area: border, sunken
// client edge, menu bar and vertical scroll bar.
#include "user/metrics.h"
#include "user/window_manager.h"

namespace nw::user {

namespace {}  // namespace

// Draws into the top-level window's frame surface, so hidden windows and top levels without a
// frame get nothing; the drawing reaches the screen through markDirty at the next presentAll.
void drawNonClient(Window& w) {
    if (!isReallyVisible(w)) return;
    Window* top = lookup(topLevelOf(w.handle));
    if (!top || !top->frame) return;
    nw::gdi::Surface& f = *top->frame;
    const POINT o = frameOrigin(w);
    const LONG width = w.rect.right - w.rect.left, height = w.rect.bottom - w.rect.top;
    RECT clip{o.x, o.y, o.x + width, o.y + height};
    if (w.isChild()) {
        // For a child the clip is narrowed to the parent's visible client area, while r keeps the
        // full rectangle so edges keep their true positions.
        if (Window* parent = lookup(w.parent)) clip = intersectRects(clip, visibleClientInFrame(*parent));
    }
    // An empty clip empties r, and nothing is drawn.
    RECT r = clip.right > clip.left ? RECT{o.x, o.y, o.x + width, o.y + height} : RECT{};
    if (r.right <= r.left) return;

    auto frameBox = [&](RECT box, COLORREF topLeft, COLORREF bottomRight) {
        fillFrame(f, RECT{box.left, box.top, box.right, box.top + 1}, topLeft, clip);
        fillFrame(f, RECT{box.left, box.top, box.left + 1, box.bottom}, topLeft, clip);
        fillFrame(f, RECT{box.left, box.bottom - 1, box.right, box.bottom}, bottomRight, clip);
        fillFrame(f, RECT{box.right - 1, box.top, box.right, box.bottom}, bottomRight, clip);
    };
    const RECT client = clientRectOf(w);
    const RECT bar = menuBarRect(w);
    // A one-pixel border is drawn only with a nonclient inset, WS_BORDER, and either a child or a
    // window without the full caption style; r then shrinks by kBorderWidth on each side.
    if (client.left > 0 && (w.style & WS_BORDER) && (w.isChild() || (w.style & WS_CAPTION) != WS_CAPTION)) {
        frameBox(r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
        r = RECT{r.left + kBorderWidth, r.top + kBorderWidth, r.right - kBorderWidth, r.bottom - kBorderWidth};
    }
    if (bar.bottom > bar.top) {
        drawMenuBar(w, f, o, clip);
        // The client edge below starts under the menu bar, not at the window top.
        r.top = o.y + bar.bottom;
    }
    if (w.exStyle & WS_EX_CLIENTEDGE) {
        // Two nested one-pixel boxes, shadow over dark shadow at top-left and highlight over light
        // at bottom-right, make the sunken look.
        frameBox(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        frameBox(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_3DDKSHADOW),
                 GetSysColor(COLOR_3DLIGHT));
    }
    if ((w.style & WS_VSCROLL) && w.vscroll.shown()) drawScrollBar(w, f, o, clip);
    // The whole clip is marked dirty, parts left unchanged included.
    markDirty(*top, clip);
}

}  // namespace nw::user
